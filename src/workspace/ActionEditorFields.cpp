/*
 * Keeps the layout of the action editor in two constant tables and hands them out as spans. The
 * tables live for the whole run, so the spans stay valid, and their length follows the rows.
 */
#include "workspace/ActionEditorFields.h"

namespace {

using Box = ActionEditorFields::Box;
using Label = ActionEditorFields::Label;

// Rows are not in index order, so a box is found by its index member, not by its position. Box 5
// lies inside box 11: 4620 to 4800 within 3480 to 5010, at the same top.
const Box Boxes[] = {
    {18, "SR_Name", 1800, 180, 1800, 315},      {6, "CCU_Addr1", 1800, 1620, 3215, 315},
    {7, "CCU_Addr2", 1800, 1950, 3215, 315},    {9, "CCU_zip", 1800, 2340, 975, 315},
    {8, "CCU_Town", 3480, 2340, 1530, 315},     {10, "", 720, 2700, 1530, 315},
    {11, "CT_Desc", 3480, 2700, 1530, 315},     {5, "CT_Code", 4620, 2700, 180, 315},
    {1, "ACT_dueDate", 4680, 180, 1800, 315},   {3, "ACT_raisedBy", 4680, 480, 1800, 315},
    {16, "Z_creation", 5295, 1065, 1800, 315},  {17, "Z_creator", 5280, 1680, 1800, 315},
    {12, "CCU_tel", 5880, 2160, 1410, 315},     {13, "CCU_fax", 5880, 2520, 1410, 315},
    {19, "ACT_comment", 960, 3000, 6375, 1095}, {0, "AC_code", 9225, 3825, 1800, 315},
};

// A label ends a little before the box it names; labels above their box take its width.
const Label Labels[] = {
    {18, "QEL18", "Customer Rep", 120, 180, 1620},   {2, "QEL02", "Action Type", 120, 525, 1620},
    {4, "QEL04", "Contact", 120, 930, 1620},         {5, "QEL05", "Company", 120, 1320, 1620},
    {6, "QEL06", "Address", 120, 1680, 1620},        {7, "QEL07", "Sub addr.", 120, 2010, 1620},
    {9, "QEL09", "Post Code", 120, 2400, 1620},      {8, "QEL08", "Town", 2880, 2400, 570},
    {10, "QEL10", "County", 120, 2760, 570},         {11, "QEL11", "Country", 2400, 2760, 1050},
    {1, "QEL01", "Due Date", 3720, 180, 930},        {3, "QEL03", "Raised By", 3720, 525, 930},
    {16, "QEL16", "Creation Date", 5280, 840, 1800}, {17, "QEL17", "Creator", 5280, 1440, 1800},
    {12, "QEL12", "Phone", 5040, 2280, 810},         {13, "QEL13", "Fax", 5040, 2640, 810},
    {19, "QEL19", "Comment", 120, 3000, 810},        {0, "QEL00", "Action Reference", 7470, 3885, 1725},
};

} // namespace

// The index does not pair the two tables throughout: label 5 is the company caption while box 5
// holds CT_Code, and labels 2 and 4 have no box.
std::span<const Box> ActionEditorFields::boxes()
{
    return Boxes;
}

std::span<const Label> ActionEditorFields::labels()
{
    return Labels;
}
