#pragma once

#include <QDialog>
#include <QString>
#include <array>

class KelCombobox;
class KelDb;
class KelError;
class QLabel;
class QLineEdit;
class QPushButton;

// The small modal dialog that asks for a search text and how it is to match (at the beginning,
// anywhere, at the end). It builds no SQL: the host reads the typed text from FilterValue and the
// chosen operator code ("$val$%", "%$val$%" or "%$val$") from SQLCondition, and makes the pattern
// itself. The host sets KelDb, Language_Code, U_Code, FilterValue and SQLCondition, calls
// Load_Q_Com and shows the dialog modally. OK hides it with both values set; Cancel, Escape and
// closing the window by its frame hide it with both values empty.
class FilterDlg : public QDialog
{
    Q_OBJECT

public:
    explicit FilterDlg(QWidget* parent = nullptr);
    ~FilterDlg() override;

    // Child controls, named as the screen knows them: lbl_label[0] "Filter", [1] "Operator".
    std::array<QLabel*, 2> lbl_label{};
    KelCombobox* cbo_operator = nullptr;
    QLineEdit* txt_filter = nullptr;
    QPushButton* btn_cancel = nullptr;
    QPushButton* btn_ok = nullptr;

    QString FilterValue() const { return m_filterValue; }
    void setFilterValue(const QString& value) { m_filterValue = value; }
    QString SQLCondition() const { return m_sqlCondition; }
    void setSQLCondition(const QString& value) { m_sqlCondition = value; }
    void setLanguage_Code(const QString& code) { m_languageCode = code; }
    void setU_Code(int code) { m_userCode = code; }
    void setKelDb(::KelDb* db) { m_db = db; }

    // One-time set-up after the properties are set: the operator list, the translated texts in the
    // language's character set, and the previous text and operator. Failures are raised.
    void Load_Q_Com();

public slots:
    // Whatever ends the dialog other than OK (Cancel, Escape, the window's frame) is Cancel.
    void reject() override;

private:
    void btn_ok_Click();
    void btn_cancel_Click();
    // Logs the failure, shows it and ends the program.
    void ShowFatalError(const QString& procedure, const KelError& error);

    ::KelDb* m_db = nullptr;
    QString m_languageCode;
    int m_userCode = 0;
    QString m_filterValue;
    QString m_sqlCondition;
};
