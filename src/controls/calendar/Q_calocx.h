#pragma once

#include "platform/value/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class UpDownButton;

// The drop-down calendar: an entry box for one date and a button that opens a month grid below
// (or above) it. The chosen date is kept as day/month/year whatever the machine's date order;
// the entry box shows it as a long date in the configured language and takes typed dates.
// Positions and sizes are in twips. The control reports every change of the date by
// `datechangee`; errors of its members go to the caller as KelError (the month list's
// "Subscript out of range", a lookup before any language is configured, "Type mismatch"), while
// its own click, key and focus handlers keep theirs. Members keep their French names: they are
// the interface hosts know.
class Q_calocx : public QWidget
{
    Q_OBJECT

public:
    explicit Q_calocx(QWidget* parent = nullptr);
    ~Q_calocx() override;

    // Parts, named as the control knows them. Day cells (`cal`, 1 to 42) and weekday headers
    // (`jour_semaine`, 1 to 7) exist only while the grid is open; element 0 of each is the hidden
    // template they are made from.
    QLineEdit* date_choisie = nullptr;
    QLabel* cde_select = nullptr;
    QLabel* mois = nullptr;
    QLabel* annee = nullptr;
    UpDownButton* annee_UpDown = nullptr;
    UpDownButton* annee_UpDown10 = nullptr;
    QLabel* mois_precedent = nullptr;
    QLabel* mois_suivant = nullptr;
    QFrame* Line1 = nullptr;
    std::array<QLabel*, 8> jour_semaine{};
    std::array<QLabel*, 43> cal{};
    QFrame* Line2 = nullptr;
    QLabel* aujourdhui1 = nullptr;
    QLabel* raz_selection = nullptr;
    QLabel* aujourdhui = nullptr;
    QLabel* date_courte_interne = nullptr;

    // ---- Opening, layouts and the month grid --------------------------------------------------
    // 1: the grid opens above the entry box; the host moves the control by `changeposition`.
    void setOpening_toward_top(quint8 value) { m_openingTowardTop = value; }
    // 1: `inoutcontainer` reports every opening and closing.
    void setLimited_as_embedded(quint8 value) { m_limitedAsEmbedded = value; }
    void Pos_top();
    void Pos_down();
    void create_cal_display();
    void remove_cal_display();
    // Fills the grid for the month of a short date (empty: today); origine 1 marks its day.
    void calcul_calendrier(const QString& date_selected, quint8 origine);
    QString nom_precedent(const QString& mois1, const QString& annee1) const;
    QString nom_suivant(const QString& mois1, const QString& annee1) const;
    // Non-zero: the entry box is read-only and the drop-down button disabled.
    void setDate_locked(quint8 value);
    // The drop-down button's state; writing sets the button and the entry box together.
    bool Enabled() const;
    void setCalendarEnabled(bool enabled_value);

    // ---- Languages, names and the machine's date order ---------------------------------------
    // Configures the language's names, then finds the machine's date order.
    void setLanguage(const QString& code);
    void configure_language(const QString& code);
    // "DMY" when the locale's short date puts the day before the month, "MDY" when the month
    // comes first; with neither day nor month in the locale's form the order stays as it was.
    void date_format_of_the_machine();
    // "DMY", "MDY" or empty while neither was determined.
    QString DateOrder() const { return m_dateOrder; }
    void setSaisie_directe(const QString&) {}
    QString nom_mois(int code_mois) const;
    QString code_mois(const QString& mois) const;
    QString nom_jour(const QString& date_jour) const;

    // ---- The chosen date and its text forms --------------------------------------------------
    QString date_courte() const;
    // A ten-character day/month/year sets the date and the entry box; any other length only
    // empties the short-date copy. A ten-character text that is no date raises and changes
    // nothing, so no later reading turns it into another day.
    void setDate_courte(const QString& v);
    QString date_longue() const;
    QString jour_date() const;
    QString date_us() const;
    void setDate_us(const QString& as_Date);
    QString date_us_long();
    QString date_yyyymmdd() const;
    QString date_sql() const;
    QString special_date_format(const QString& separator) const;
    // The chosen date at midnight; the zero date (30/12/1899) when there is none.
    QDateTime date_dt() const;
    Value calcul_short_date(const QString& text) const;
    // Clears the date and reports it.
    void reinit_cal();

    // ---- Typed entries ---------------------------------------------------------------------------
    // Reads the entry box as 2, 4, 6 or 8 digits in the machine's date order.
    void tester_date_clavier();
    // Reads the entry box as day, month name and year (month name, day, year month-first).
    void tester_date_clavier_long();

    // The copy of the short date the grid opens on, when not empty.
    QString ShortDateCopy() const { return m_copy; }
    QString LongDateText() const { return m_longText; }
    bool Typed() const { return m_typed; }

    // Dates the typed entries and a picked day may reach: the whole date lies from 1 January
    // 1900 to 6 June 2079, the range the database keeps dates in.
    static bool inAcceptedRange(const QDate& date);

signals:
    void datechangee();
    void inoutcontainer(quint8 in_out);
    void changeposition(int move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers of the parts.
    void cde_select_Click();
    void cal_Click(int k);
    void mois_Click();
    void annee_Click();
    // The month arrows: one month back or on.
    void monthStep(int step);
    void yearStep(int step);
    void raz_selection_Click();
    void readEntryBox(bool enter);
    void focusLeft();
    // Takes the month grid away, moves an upward-opening control back down and reports the
    // closing to a container; the caller sets the closed size.
    void closeMonthGrid();

    void createParts();
    void sizeTwips(double width, double height);
    double heightTwips() const;
    void setPartTop(QWidget* part, double top);
    void applyLayout(bool upwards);
    QLabel* makeCell(const QLabel* model, double left, double top);
    void setCell(int k, const QString& text, const QColor& fore, const QColor& back);
    QString neighbourMonth(const QString& mois1, const QString& annee1, int step,
                           const char* procedure) const;

    // Configures "E" when no language is configured yet.
    void ensureLanguage();
    // Raises "Type mismatch" while no language is configured.
    int slot(const char* procedure) const;
    // Shows the chosen date in the entry box as the machine's order wants it; with neither
    // order the box is left alone.
    void showChosenDate();
    // "dd Month yyyy" of a short date, the month named in the configured language.
    QString longDateOf(const QString& shortDate) const;
    // The invalid-date message, then the entry box emptied and focused.
    void refuse(const QString& text);
    // The long entry's reading of a text: the short date, or none when the text is refused.
    std::optional<QString> readLongDate(const QString& text) const;
    // Reads a short date, else any date text; raises "Type mismatch" for anything else.
    static QDate readDate(const QString& text, const char* procedure);
    // The date of a short date dd/mm/yyyy made of digits that names a day of the calendar.
    static std::optional<QDate> realDate(const QString& shortDate);
    static QString shortDateOf(const QDate& date);
    static QString twoDigits(int number);

    QString m_copy;
    QString m_longText;
    QString m_slot;
    std::array<std::array<QString, 8>, 8> m_dayNames;
    std::array<std::array<QString, 13>, 8> m_monthNames;
    std::array<std::array<QString, 3>, 8> m_messages;
    quint8 m_openingTowardTop = 0;
    quint8 m_limitedAsEmbedded = 0;
    QString m_dateOrder;
    bool m_typed = false;
    // Set while the entry box is read, so the message box it may show reads nothing again.
    bool m_reading = false;
};
