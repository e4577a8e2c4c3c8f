#pragma once

#include <QString>
#include <QWidget>

class KelDb;
class QLineEdit;
class QPushButton;

// The search box: a text box showing the current pick of one customer, project or contact, with a
// "..." button inside its right end that opens the modal result pop-up (SrchTxtForm) for the
// search type and the codes the host has given. The pick is Key1, Key2 and Text; the host learns
// of it through ItemSelected, of a search about to run through OnClick (it may still change the
// codes there), and of a pick thrown away through Cleared.
//
// The box cannot be typed into: a character typed, or any other edit of the shown text (Delete,
// cut, paste), throws the pick away, so the box never shows one name while Key1 holds another.
// The members trap their own failures (SearchContract); the property accessors pass theirs on.
class Q_SrchTxt : public QWidget
{
    Q_OBJECT
    // The character set the shared re-fonting procedure hands to every search box.
    Q_PROPERTY(short Charset READ Charset WRITE setCharset)

public:
    explicit Q_SrchTxt(QWidget* parent = nullptr);
    ~Q_SrchTxt() override;

    // Child controls, named as the control knows them.
    QLineEdit* txt_search = nullptr;
    QPushButton* bt_search = nullptr;

    // ---- Properties -----------------------------------------------------------------------------
    // Handed to the messages and to the pop-up; none is ignored and the object given before stays.
    void setKelDb(::KelDb* db);
    void setLanguage(const QString& language);
    short Charset() const { return m_charset; }
    // Stored, and given to the text box's font.
    void setCharset(short charset);
    // A required code that is blank stops the search with its message.
    void setCodeCustomerRequired(bool on) { m_customerRequired = on; }
    void setCodeContactRequired(bool on) { m_contactRequired = on; }
    void setCodeProjectRequired(bool on) { m_projectRequired = on; }
    // A customer key, or a name or key pattern with "%" wildcards; "%%" means no search runs.
    QString CodeCustomer() const { return m_codeCustomer; }
    void setCodeCustomer(const QString& code) { m_codeCustomer = code; }
    void setCodeContact(const QString& code) { m_codeContact = code; }
    void setCodeProject(const QString& code) { m_codeProject = code; }
    // "Customer", "Project", "Contact" or "PrimContact", compared exactly.
    void setTypeSearch(const QString& type) { m_typeSearch = type; }
    QString Key1() const { return m_key1; }
    // Leaves the text box as it is.
    void setKey1(const QString& key) { m_key1 = key; }
    QString Key2() const { return m_key2; }
    // The stored display text; for "PrimContact" the box shows the title in front of it.
    QString Text() const { return m_text; }
    void setText(const QString& text);
    // A locked box is read-only and its button disabled.
    void setLocked(bool on);
    // Enables or disables the box and its button; of Locked and Enabled, the last set decides
    // the button.
    void setSearchEnabled(bool on);

    // ---- Methods --------------------------------------------------------------------------------
    // Blanks the pick, the type and the three codes; flags, language, character set and the
    // database object stay.
    void Clear();
    void SetFocus();
    // Sets the three required flags to False.
    void Load_Q_Com();
    void Unload_Q_Com();

signals:
    // The button was pressed; raised before any check.
    void OnClick();
    // A line was taken in the pop-up; the pick and the box hold it.
    void ItemSelected();
    // An edit of the unlocked box threw the pick away; Key1, Key2 and Text are blank.
    void Cleared();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bt_search_Click();
    // Runs one search through a pop-up of its own, released on every path.
    void RunPopup();
    // The pick goes, the box is emptied and the host hears of it.
    void DropPick();
    // The box is emptied and the message of a missing code shown.
    void RefuseSearch(int msgNumber, const QString& defaultText);

    ::KelDb* m_db = nullptr;
    QString m_language;
    short m_charset = 0;
    bool m_customerRequired = false;
    bool m_contactRequired = false;
    bool m_projectRequired = false;
    QString m_codeCustomer;
    QString m_codeContact;
    QString m_codeProject;
    QString m_typeSearch;
    QString m_key1;
    QString m_key2;
    QString m_text;
    bool m_locked = false;
};
