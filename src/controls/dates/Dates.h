#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;

// The modal date dialog of the date buttons. It has no members of its own for hosts: the host
// puts its field's text into Globals::DateChoiceText, clears Globals::DateChoiceOK, shows the
// dialog and takes the text back when the flag is set. A list of days (the default), three
// lists for day, month and year, or a reset that hands back an empty date; only the save button
// sets the flag, and a refused date leaves both values as the host set them.
class Dates : public QDialog
{
    Q_OBJECT

public:
    // Runs the form's load: the pictures, then list mode from Globals::DateChoiceText.
    explicit Dates(QWidget* parent = nullptr);

    // Controls, named as the form knows them.
    QWidget* pic_pic = nullptr;
    QToolButton* pic_Save = nullptr;
    QToolButton* pic_quit = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* opt_List = nullptr;
    QRadioButton* opt_Direct = nullptr;
    QRadioButton* opt_Reset = nullptr;
    QListWidget* lst_date = nullptr;
    QToolButton* pic_up = nullptr;
    QToolButton* pic_down = nullptr;
    QLabel* lbl_Info = nullptr;
    QListWidget* lst_Day = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lst_Month = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lst_Year = nullptr;

    // The form's height in twips, caption and borders included: it selects what is seen.
    int FormHeight() const { return m_formHeight; }

    // The years the direct mode lists: those around today.
    static constexpr int YearsBack = 25;
    static constexpr int YearsAhead = 25;

private:
    void createControls();
    void setFormHeight(int twips);
    // The day, month and year lists with the slashes between them.
    void showDirectParts(bool shown);
    void Form_Load();
    void ListMode();
    void DirectMode();
    void opt_Reset_Click();
    void pic_up_Click();
    void pic_down_Click();
    void pic_Save_Click();
    void pic_quit_Click();
    bool IsDayInMonth() const;

    int m_formHeight = 0;
};
