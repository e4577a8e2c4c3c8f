#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class KelDb;
class KelGrid;
class ToolbarControl;

// The modal result pop-up of one search of the search box: a toolbar (take, leave) over a list
// of the customers, projects or contacts that a stored procedure returns for the search type and
// the codes it was given. The box sets the properties, calls Load_Q_Com and LoadGrid, shows the
// form modally and, once it has hidden itself, reads Key1: not empty when a line was taken (then
// Text, Key2 and SelectedItemFull describe it), empty when the user left.
//
// The form never closes or unloads itself; it only hides. Escape, and closing the window by any
// other means, leave it as the leave button does, so an empty list or a bar without pictures
// never holds the user. The members trap their own failures (SearchContract).
class SrchTxtForm : public QDialog
{
    Q_OBJECT

public:
    explicit SrchTxtForm(QWidget* parent = nullptr);
    ~SrchTxtForm() override;

    // Child controls, named as the form knows them.
    ToolbarControl* toolbar = nullptr;
    KelGrid* grdlst = nullptr;

    // ---- Properties -----------------------------------------------------------------------------
    // Handed on to the list and the bar; none is ignored and the object given before stays.
    void setKelDb(::KelDb* db);
    void setLanguage(const QString& language);
    qint16 Charset() const { return m_charset; }
    // The list's font takes the character set and the face "Arial".
    void setCharset(qint16 charset);
    void setCodeCustomer(const QString& code) { m_codeCustomer = code; }
    void setCodeProject(const QString& code) { m_codeProject = code; }
    void setCodeContact(const QString& code) { m_codeContact = code; }
    // "Customer", "Project" or "Contact", compared exactly; any other type lists nothing.
    void setTypeSearch(const QString& type) { m_typeSearch = type; }
    QString Key1() const { return m_key1; }
    void setKey1(const QString& key) { m_key1 = key; }
    QString Key2() const { return m_key2; }
    QString Text() const { return m_text; }
    // Every column of the taken line as name "®©" value, the entries joined by "®©®©".
    QString SelectedItemFull() const { return m_selectedItemFull; }

    // ---- Methods --------------------------------------------------------------------------------
    void Load_Q_Com();
    void Unload_Q_Com();
    // Defines the list's columns for the search type and loads it from the type's procedure.
    void LoadGrid();

    // The bar the form builds: toolbar key "001", one face "0" with the buttons take (H), a
    // second one (I) and leave (T).
    static const QString ToolbarDefinition;
    static constexpr int TextColumn = 1;

public slots:
    // Escape and the window's close: the user leaves without a line.
    void reject() override;

private:
    void grdlst_DblClick();
    void toolbar_Action(const QString& as_Role, const QString& as_Language);
    void SelectCurrentLine();
    void Leave();
    // The column definitions and the request of the search type; false for an unknown type.
    bool DefineList(QStringList& columns, QString& request) const;

    ::KelDb* m_db = nullptr;
    QString m_language;
    qint16 m_charset = 0;
    QString m_codeCustomer;
    QString m_codeProject;
    QString m_codeContact;
    QString m_typeSearch;
    QString m_key1;
    QString m_key2;
    QString m_text;
    QString m_selectedItemFull;
    int m_textColumn = 0;
};
