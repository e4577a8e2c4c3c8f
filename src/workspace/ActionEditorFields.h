#pragma once

#include <span>

// The action editor's form as data: the text boxes of the control array dt with the record field
// each shows (its Tag) and its place, and the labels of the array dl with their Tag, built-in
// caption and place (twips inside the editor's frame). The one table builds the form, fills it
// from the action record and blanks it.
class ActionEditorFields
{
public:
    struct Box
    {
        int index;
        const char* field; // empty: a box of no record field (the county)
        int left, top, width, height;
    };
    struct Label
    {
        int index;
        const char* tag;
        const char* caption;
        int left, top, width;
    };

    static std::span<const Box> boxes();
    static std::span<const Label> labels();

    // Boxes the code names.
    static constexpr int ActionKey = 0;
    static constexpr int DueDate = 1;
    static constexpr int RaisedBy = 3;
    static constexpr int CountryCode = 5;
    static constexpr int County = 10;
    static constexpr int Fax = 13;
    static constexpr int CreationDate = 16;
    static constexpr int Creator = 17;
    static constexpr int CustomerRep = 18;
    static constexpr int Comment = 19;
    static constexpr int CommentMaxLength = 2000;
    static constexpr int LabelHeight = 255;
};
