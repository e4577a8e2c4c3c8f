// The calendar's surface: its parts and their two layouts, opening and closing, the month grid,
// navigation, picking a day, the clear button, and the entry box's keys and focus.
#include "controls/calendar/DateClock.h"
#include "controls/calendar/Q_calocx.h"
#include "controls/calendar/UpDownButton.h"

#include "platform/error/KelError.h"
#include "platform/text/LocaleText.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>

// Lets the user pick a date from a month grid that opens below or above an entry box. eventFilter
// turns mouse releases, Enter and loss of focus into calls of the handlers, while the year buttons
// report through signals. Whether the calendar is open is read from the widget's height, and the
// month on show from the texts of the mois and annee labels, so code that closes or navigates has
// to keep these right. Opening runs the layout, create_cal_display, calcul_calendrier and then the
// resize; closing drops the cells and then shrinks the control.
static void initCalendarResources()
{
    // The macro declares a function in the scope around it and does not work inside a namespace,
    // so this wrapper cannot move into the unnamed namespace below.
    Q_INIT_RESOURCE(Q_calocx);
}

namespace {

// Sizes of the closed and the open control; a height from this on counts as open.
constexpr double kWidth = 1830;
constexpr double kClosedHeight = 350;
constexpr double kOpenHeight = 2100;
// Lies well between the closed 350 and the open 2100, so rounding to pixels and back cannot turn
// one state into the other.
constexpr double kOpenFrom = 1500;
// How far the host moves a control that opens upwards.
constexpr int kUpwardMove = 1770;
// Navigation stays within the years of four digits, the form every date text of the control has.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;

// Tops of the parts in the two layouts: opening downwards, which is also the closed layout, and
// opening upwards. The year buttons keep their top in both.
struct Layout
{
    double box, button, labels, arrows, line1, line2, today, clear, headers, cells;
};
// The values follow the order of the members above. Six rows of 180 from 730 end at 1810, just
// above the second line at 1815.
constexpr Layout kDownwards{0, 0, 300, 315, 700, 1815, 1860, 1880, 540, 730};
// Here the box sits at the bottom: six rows from 700 end at 1780, right above its top of 1785. The
// today line and the clear button go to top 0, so shrinking the control without returning to
// kDownwards would show them in place of the box.
constexpr Layout kUpwards{1785, 1815, 240, 250, 680, 1810, 0, 0, 500, 700};
// Day cells and weekday headers stand in columns this far apart, rows this high.
constexpr double kColumnWidth = 260;
// Seven columns 260 apart put the last one at 1560; a cell 255 wide then ends at 1815, still
// inside the width of 1830.
constexpr double kRowHeight = 180;

const QColor kCellBack(255, 255, 255);
const QColor kChosenBack(0, 255, 255);
const QColor kShownMonth(0, 0, 192);
// Also serves as a mark: cal_Click compares a cell's text colour with this one to tell a day of a
// neighbouring month, so it has to differ from kShownMonth.
const QColor kOtherMonth(128, 128, 128);
const QColor kTodayLine(0, 192, 0);

// Arial where the machine has it or a face of the same widths; elsewhere the condensed form of
// the substitute, whose wider letters would not fit the sizes the parts were drawn for.
QFont arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    // QFontInfo names the face the system really matched; the font object itself would only repeat
    // the requested name.
    const QString family = QFontInfo(font).family();
    if (!family.startsWith(QLatin1String("Arial")) && family != QLatin1String("Liberation Sans") &&
        family != QLatin1String("Arimo"))
        font.setStretch(QFont::Condensed);
    return font;
}

QFont arialNarrow()
{
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPointSizeF(8.25);
    // Where the narrow face is missing the condensed form of the substitute stands in for it.
    font.setStretch(QFont::Condensed);
    return font;
}

QLabel* picture(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Stretches the pixmap to the label, whose size comes from twips and need not match the image.
    label->setScaledContents(true);
    return label;
}

// Without autoFillBackground a child label or frame lets its parent show through, so the Window
// colour alone would have no effect. The palette is changed as a copy, which keeps the part's
// other colour roles.
void setColours(QWidget* part, const QColor& fore, const QColor& back)
{
    QPalette palette = part->palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::Window, back);
    part->setPalette(palette);
    part->setAutoFillBackground(true);
}

// A filled frame without a border; the caller gives it a height of one pixel, which makes it a
// rule.
QFrame* line(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    setColours(frame, Qt::black, Qt::black);
    return frame;
}

} // namespace

Q_calocx::Q_calocx(QWidget* parent) : QWidget(parent)
{
    // Has to come before createParts, which already loads the picture of the opening button from
    // these resources.
    initCalendarResources();
    ControlType::setTypeName(this, QStringLiteral("Q_calocx"));
    // The control shares the menu colour with its month and year labels.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
    createParts();
    resize(Twips::toPixelsX(kWidth), Twips::toPixelsY(kClosedHeight));
}

Q_calocx::~Q_calocx() = default;

// The parts are children of the control, so Qt deletes them with it. Day cells 1 to 42 and headers
// 1 to 7 are not made here: they exist only while the calendar is open.
void Q_calocx::createParts()
{
    date_choisie = new QLineEdit(this);
    date_choisie->setFont(arial(8.25));
    Twips::place(date_choisie, 0, 0, 1500, 315);
    date_choisie->installEventFilter(this);
    // textChanged also fires when the program sets the text, so showing a new date marks the box
    // as changed too. focusLeft uses up the mark.
    connect(date_choisie, &QLineEdit::textChanged, this, [this] { m_typed = true; });

    cde_select = picture(this);
    cde_select->setPixmap(QPixmap(QStringLiteral(":/calendar/select.png")));
    Twips::place(cde_select, 1480, 0, 300, 285);

    mois = new QLabel(this);
    mois->setFont(arialNarrow());
    mois->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Twips::place(mois, 180, 300, 765, 255);
    mois->hide();

    annee = new QLabel(this);
    annee->setFont(arialNarrow());
    annee->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(annee, 1020, 300, 330, 255);
    annee->hide();

    // This button steps by one year and annee_UpDown10 by ten; both stay hidden until the year
    // label is clicked.
    annee_UpDown = new UpDownButton(this);
    Twips::place(annee_UpDown, 1350, 300, 240, 255);
    annee_UpDown->hide();
    connect(annee_UpDown, &UpDownButton::UpClick, this, [this] { yearStep(1); });
    connect(annee_UpDown, &UpDownButton::DownClick, this, [this] { yearStep(-1); });

    annee_UpDown10 = new UpDownButton(this);
    Twips::place(annee_UpDown10, 1560, 300, 240, 260);
    annee_UpDown10->hide();
    connect(annee_UpDown10, &UpDownButton::UpClick, this, [this] { yearStep(10); });
    connect(annee_UpDown10, &UpDownButton::DownClick, this, [this] { yearStep(-10); });

    mois_precedent = picture(this);
    Twips::place(mois_precedent, 0, 315, 180, 210);
    mois_precedent->hide();
    mois_suivant = picture(this);
    Twips::place(mois_suivant, 1620, 340, 180, 210);
    mois_suivant->hide();

    Line1 = line(this);
    Line1->setGeometry(Twips::toPixelsX(30), Twips::toPixelsY(765), Twips::toPixelsX(1800 - 30), 1);

    // Element 0 is a hidden model: makeCell copies its font, alignment and size to the headers 1
    // to 7. cal[0] does the same for the day cells.
    jour_semaine[0] = new QLabel(this);
    jour_semaine[0]->setFont(arial(6.75));
    jour_semaine[0]->setAlignment(Qt::AlignCenter);
    Twips::place(jour_semaine[0], 840, 1920, 255, 180);
    jour_semaine[0]->hide();

    cal[0] = new QLabel(this);
    cal[0]->setFont(arial(6.75));
    cal[0]->setAlignment(Qt::AlignCenter);
    Twips::place(cal[0], 1200, 1920, 255, 180);
    cal[0]->hide();

    Line2 = line(this);
    Line2->setGeometry(0, Twips::toPixelsY(1875), Twips::toPixelsX(1800), 1);

    aujourdhui1 = new QLabel(this);
    aujourdhui1->setFont(arial(6.75));
    setColours(aujourdhui1, kTodayLine, Qt::white);
    aujourdhui1->setIndent(1);
    Twips::place(aujourdhui1, 0, 1860, 1560, 255);

    raz_selection = picture(this);
    Twips::place(raz_selection, 1560, 1905, 255, 210);

    aujourdhui = new QLabel(this);
    Twips::place(aujourdhui, -60, 780, 1500, 255);
    aujourdhui->hide();

    // The hidden store of the chosen date as dd/mm/yyyy; date_courte reads it back, and an empty
    // text means no date.
    date_courte_interne = new QLabel(this);
    Twips::place(date_courte_interne, 780, 1935, 195, 195);
    date_courte_interne->hide();

    // A QLabel has no clicked signal, so eventFilter makes the clicks from mouse releases. Day
    // cells get the filter when they are created.
    for (QLabel* clickable : {cde_select, mois, annee, mois_precedent, mois_suivant, raz_selection})
        clickable->installEventFilter(this);
    // The box and the button stay in front of the parts that reach into them.
    cde_select->raise();
}

// ---- Geometry --------------------------------------------------------------------------------

void Q_calocx::sizeTwips(double width, double height)
{
    resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
}

double Q_calocx::heightTwips() const
{
    return Twips::fromPixelsY(height());
}

// Moves a part vertically and keeps its column. Null is expected here, since the cells and headers
// are absent while the calendar is closed.
void Q_calocx::setPartTop(QWidget* part, double top)
{
    if (part)
        part->move(part->x(), Twips::toPixelsY(top));
}

// Cells and headers that do not exist yet are skipped; create_cal_display later places them from
// the same table of tops.
void Q_calocx::applyLayout(bool upwards)
{
    const Layout& tops = upwards ? kUpwards : kDownwards;
    setPartTop(date_choisie, tops.box);
    setPartTop(cde_select, tops.button);
    setPartTop(mois, tops.labels);
    setPartTop(annee, tops.labels);
    setPartTop(mois_precedent, tops.arrows);
    setPartTop(mois_suivant, tops.arrows);
    setPartTop(Line1, tops.line1);
    setPartTop(Line2, tops.line2);
    setPartTop(aujourdhui1, tops.today);
    setPartTop(raz_selection, tops.clear);
    for (int i = 1; i <= 7; ++i)
        setPartTop(jour_semaine[size_t(i)], tops.headers);
    for (int k = 1; k <= 42; ++k)
        setPartTop(cal[size_t(k)], tops.cells + ((k - 1) / 7) * kRowHeight);
}

// Does not emit changeposition, because it also runs when opening downwards, where the host must
// not move the control. Code that closes an upward calendar emits the move back itself.
void Q_calocx::Pos_down()
{
    applyLayout(false);
}

void Q_calocx::Pos_top()
{
    applyLayout(true);
    // Cancelled by the equal positive move sent on closing; a closing path that left it out would
    // leave the control 1770 higher after each opening.
    emit changeposition(-kUpwardMove);
}

// Reports the state of the button, so it is also false after setDate_locked with a value other
// than 0.
bool Q_calocx::Enabled() const
{
    return cde_select->isEnabled();
}

void Q_calocx::setCalendarEnabled(bool enabled_value)
{
    cde_select->setEnabled(enabled_value);
    date_choisie->setEnabled(enabled_value);
}

// A locked box can still be read and take the focus, but not be edited, and the disabled button
// keeps the calendar from opening. setCalendarEnabled changes the same button yet leaves the
// read-only state alone.
void Q_calocx::setDate_locked(quint8 value)
{
    date_choisie->setReadOnly(value != 0);
    cde_select->setEnabled(value == 0);
}

// ---- The open display ------------------------------------------------------------------------

QLabel* Q_calocx::makeCell(const QLabel* model, double left, double top)
{
    auto* cell = new QLabel(this);
    cell->setFont(model->font());
    cell->setAlignment(model->alignment());
    cell->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), model->width(), model->height());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    cell->show();
    return cell;
}

// Needs a configured language, since slot raises an error without one. It writes today's month and
// year into the labels; on opening, calcul_calendrier then replaces them with those of the chosen
// date.
void Q_calocx::create_cal_display()
{
    mois->show();
    annee->show();
    mois_precedent->show();
    mois_suivant->show();

    const QDate today = DateClock::today();
    // QDate counts Monday as 1 and Sunday as 7, and the name lists use the same numbers.
    const QString weekday =
        m_dayNames[size_t(slot("create_cal_display"))][size_t(today.dayOfWeek())].trimmed();
    const QString monthName = nom_mois(today.month());
    const QString year = QString::number(today.year());
    if (m_dateOrder == QLatin1String("DMY")) {
        aujourdhui->setText(shortDateOf(today));
        // For 5 March 2025 with English names this gives "Wed 05 March 2025".
        aujourdhui1->setText(weekday.left(3) + QLatin1Char(' ') + twoDigits(today.day()) + QLatin1Char(' ') +
                             monthName + QLatin1Char(' ') + year);
    } else if (m_dateOrder == QLatin1String("MDY")) {
        aujourdhui->setText(twoDigits(today.month()) + QLatin1Char('/') + twoDigits(today.day()) +
                            QLatin1Char('/') + year);
        aujourdhui1->setText(weekday.left(3) + QLatin1Char(' ') + monthName + QLatin1Char(' ') +
                             twoDigits(today.day()) + QLatin1Char(' ') + year);
    }
    annee->setText(year);
    mois->setText(monthName);

    // Has to choose the same layout as the Pos_top or Pos_down call before it, or the new cells
    // would not line up with the other parts.
    const Layout& tops = m_openingTowardTop == 1 ? kUpwards : kDownwards;
    for (int row = 0; row <= 5; ++row) {
        for (int column = 1; column <= 7; ++column) {
            // Cells are numbered from 1 along the rows: row 2, column 3 is cell 17.
            const size_t k = size_t(7 * row + column);
            // Cells that are still there are kept, so a second call creates no duplicates and
            // installs no second filter.
            if (!cal[k]) {
                cal[k] = makeCell(cal[0], (column - 1) * kColumnWidth, tops.cells + row * kRowHeight);
                cal[k]->installEventFilter(this);
            }
        }
    }
    for (int i = 1; i <= 7; ++i) {
        if (!jour_semaine[size_t(i)])
            jour_semaine[size_t(i)] = makeCell(jour_semaine[0], (i - 1) * kColumnWidth, tops.headers);
        jour_semaine[size_t(i)]->setText(m_dayNames[size_t(m_slot.toInt())][size_t(i)].trimmed().left(3));
    }

    // The pictures are set at each opening because remove_cal_display clears them.
    raz_selection->setPixmap(QPixmap(QStringLiteral(":/calendar/102.png")));
    mois_precedent->setPixmap(QPixmap(QStringLiteral(":/calendar/1001.png")));
    mois_suivant->setPixmap(QPixmap(QStringLiteral(":/calendar/1002.png")));
    mois_precedent->show();
    mois_suivant->show();
    // The cells just created lie on top of older siblings, so the button has to be brought to the
    // front again.
    cde_select->raise();
}

void Q_calocx::remove_cal_display()
{
    // A cell may be the one whose click is being handled: it goes once that click is done.
    auto drop = [](QLabel*& part) {
        if (part) {
            part->hide();
            part->deleteLater();
            // Cleared at once, although the widget lives until control returns to the event loop:
            // the null tells create_cal_display to build a new part and setCell to skip it.
            part = nullptr;
        }
    };
    for (int k = 1; k <= 42; ++k)
        drop(cal[size_t(k)]);
    for (int i = 1; i <= 7; ++i)
        drop(jour_semaine[size_t(i)]);
    raz_selection->clear();
    mois_precedent->clear();
    mois_suivant->clear();
    annee_UpDown->hide();
    annee_UpDown10->hide();
    // The month and year keep their texts; hidden, their upper edge does not show below the
    // closed entry box.
    mois->hide();
    annee->hide();
}

// Expects k from 1 to 42. A cell that does not exist is passed over.
void Q_calocx::setCell(int k, const QString& text, const QColor& fore, const QColor& back)
{
    QLabel* cell = cal[size_t(k)];
    if (!cell)
        return;
    cell->setText(text);
    setColours(cell, fore, back);
}

// Fills the grid with the month of the given date, or with today's month for an empty text. With
// origine 1 the day itself is highlighted; navigation passes 0, so its "01" only names the month.
// Unreadable text raises an error before a label or cell is changed.
void Q_calocx::calcul_calendrier(const QString& date_selected, quint8 origine)
{
    const QDate selected =
        date_selected.isEmpty() ? DateClock::today() : readDate(date_selected, "calcul_calendrier");
    const QDate first(selected.year(), selected.month(), 1);
    annee->setText(QString::number(first.year()));
    mois->setText(nom_mois(first.month()));

    const int length = first.daysInMonth();
    const int previousLength = first.addMonths(-1).daysInMonth();
    for (int k = 1; k <= 42; ++k)
        setCell(k, QString(), kShownMonth, kCellBack);
    // A month that begins on a Monday begins in the second row, below the end of the month before.
    int weekday = first.dayOfWeek();
    // September 2025 starts on a Monday: its 1st goes to cell 8, and cells 1 to 7 show 25 to 31
    // August. Even with 31 days such a month ends at cell 38, within the 42.
    if (weekday == 1)
        weekday = 8;
    for (int i = 1; i <= length; ++i) {
        const bool chosen = origine == 1 && i == selected.day();
        // May 2025 starts on a Thursday, weekday 4, so its 31 days take cells 4 to 34.
        setCell(weekday + i - 1, twoDigits(i), kShownMonth, chosen ? kChosenBack : kCellBack);
    }
    // For May 2025, April has 30 days: cell 1 shows 30 - 4 + 1 + 1 = 28 and cell 3 shows 30.
    for (int i = 1; i <= weekday - 1; ++i)
        setCell(i, twoDigits(previousLength - weekday + 1 + i), kOtherMonth, kCellBack);
    // Numbering restarts at 1 in the first free cell: for May 2025 cell 35 shows 35 - 4 - 31 + 1 =
    // 1, and cell 42 shows 8.
    for (int i = weekday + length; i <= 42; ++i)
        setCell(i, twoDigits(i - weekday - length + 1), kOtherMonth, kCellBack);
}

// Returns the bare name inside a year and "name/year" across its turn: December 2024 with step 1
// gives "January/2025". An unknown name gives an empty text. The comparison respects case, which
// suits names that came from nom_mois.
QString Q_calocx::neighbourMonth(const QString& mois1, const QString& annee1, int step,
                                 const char* procedure) const
{
    const int s = slot(procedure);
    int number = 0;
    for (int i = 1; i <= 12; ++i) {
        if (m_monthNames[size_t(s)][size_t(i)].trimmed() == mois1)
            number = i;
    }
    if (number == 0)
        return QString();
    const int month = number + step;
    if (month >= 1 && month <= 12)
        return nom_mois(month);
    // Across the turn of the year the name carries the neighbouring year.
    return nom_mois(month < 1 ? 12 : 1) + QLatin1Char('/') + QString::number(Value(annee1).toInt() + step);
}

QString Q_calocx::nom_suivant(const QString& mois1, const QString& annee1) const
{
    return neighbourMonth(mois1, annee1, 1, "nom_suivant");
}

QString Q_calocx::nom_precedent(const QString& mois1, const QString& annee1) const
{
    return neighbourMonth(mois1, annee1, -1, "nom_precedent");
}

// ---- Handlers --------------------------------------------------------------------------------

void Q_calocx::cde_select_Click()
{
    ensureLanguage();
    // The same click opens or closes, depending on the height alone.
    if (heightTwips() >= kOpenFrom) {
        remove_cal_display();
        if (m_openingTowardTop == 1) {
            Pos_down();
            sizeTwips(kWidth, kClosedHeight);
            emit changeposition(kUpwardMove);
        } else {
            sizeTwips(kWidth, kClosedHeight);
            emit datechangee();
        }
        if (m_limitedAsEmbedded == 1)
            emit inoutcontainer(0);
        return;
    }
    // A click on the control takes the focus into it, although the button itself takes none: the
    // open calendar then closes when the focus goes anywhere else.
    date_choisie->setFocus(Qt::MouseFocusReason);
    if (m_limitedAsEmbedded == 1)
        emit inoutcontainer(1);
    if (m_openingTowardTop == 1)
        Pos_top();
    else
        Pos_down();
    create_cal_display();
    // A date set through setDate_courte is in m_copy; after a picked day m_copy is empty and the
    // hidden label supplies the date. If both are empty, today is shown and highlighted.
    calcul_calendrier(m_copy.isEmpty() ? date_courte() : m_copy, 1);
    sizeTwips(kWidth, kOpenHeight);
}

void Q_calocx::cal_Click(int k)
{
    ensureLanguage();
    QLabel* cell = cal[size_t(k)];
    // The colour is the only trace of which month a cell belongs to, so it is read before the
    // cells are repainted.
    const bool otherMonth = cell->palette().color(QPalette::WindowText) == kOtherMonth;
    QString monthName = mois->text();
    QString year = annee->text();
    // Grey days of the month before stand in cells 1 to 7, those of the month after from cell 30
    // at the earliest, so 20 separates the two.
    if (otherMonth && (k > 20 || k < 8)) {
        const QString neighbour =
            k > 20 ? nom_suivant(mois->text(), annee->text()) : nom_precedent(mois->text(), annee->text());
        // A slash means the turn of the year was crossed, so both name and year are taken from the
        // text; otherwise the year on show still holds.
        const qsizetype slash = neighbour.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            monthName = neighbour.left(slash);
            year = neighbour.right(4);
        } else {
            monthName = neighbour;
        }
    }
    // Emptied so that the next opening starts from the picked date in the hidden label and not
    // from an earlier one.
    m_copy.clear();
    m_longText.clear();
    for (int i = 1; i <= 42; ++i) {
        if (QLabel* other = cal[size_t(i)])
            setColours(other, other->palette().color(QPalette::WindowText), i == k ? kChosenBack : kCellBack);
    }
    // Cell texts and month codes both have two digits, which gives the dd/mm/yyyy form that
    // realDate and the text getters rely on.
    date_courte_interne->setText(cell->text() + QLatin1Char('/') + code_mois(monthName) + QLatin1Char('/') +
                                 year);
    showChosenDate();
    // A day outside the accepted range only sends the focus to the box: the date remains stored
    // and datechangee is still emitted.
    const std::optional<QDate> picked = realDate(date_courte());
    if (!picked || !inAcceptedRange(*picked))
        date_choisie->setFocus();
    emit datechangee();

    // Comes after the last use of the cell. closeMonthGrid does not resize, so the shrinking has
    // to follow.
    closeMonthGrid();
    sizeTwips(kWidth, kClosedHeight);
}

// The month arrows and the year buttons share the same strip, so showing one pair means hiding the
// other. annee_Click does the reverse.
void Q_calocx::mois_Click()
{
    mois_precedent->show();
    mois_suivant->show();
    annee_UpDown->hide();
    annee_UpDown10->hide();
}

void Q_calocx::annee_Click()
{
    annee_UpDown->show();
    annee_UpDown10->show();
    mois_precedent->hide();
    mois_suivant->hide();
}

// The labels are the state: month and year are read from them and written back. One step on from
// December 2024 makes month 13, which becomes January 2025.
void Q_calocx::monthStep(int step)
{
    int month = code_mois(mois->text()).toInt();
    int year = annee->text().toInt();
    // A month name the current language does not know has an empty code, which reads as 0.
    if (month < 1)
        return;
    month += step;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // Checked before the labels change, so at the limits the display stays whole: from January
    // 1000 a step back would reach 999 and is dropped.
    if (year < kFirstYear || year > kLastYear)
        return;
    annee->setText(QString::number(year));
    mois->setText(nom_mois(month));
    calcul_calendrier(QStringLiteral("01/") + twoDigits(month) + QLatin1Char('/') + annee->text(), 0);
}

void Q_calocx::yearStep(int step)
{
    // Called through the buttons' signals and not through eventFilter, so the errors have to be
    // caught here.
    try {
        const int year = annee->text().toInt() + step;
        const QString month = code_mois(mois->text());
        if (year < kFirstYear || year > kLastYear || month.isEmpty())
            return;
        annee->setText(QString::number(year));
        calcul_calendrier(QStringLiteral("01/") + month + QLatin1Char('/') + annee->text(), 0);
    } catch (const KelError&) {
        // A language changed while open leaves a month name the lists do not know: nothing moves.
    }
}

// reinit_cal already emits datechangee while the calendar is open; the second signal comes once
// the control has shrunk.
void Q_calocx::raz_selection_Click()
{
    reinit_cal();
    remove_cal_display();
    sizeTwips(kWidth, kClosedHeight);
    emit datechangee();
    if (m_openingTowardTop == 1) {
        emit changeposition(kUpwardMove);
        Pos_down();
    }
    if (m_limitedAsEmbedded == 1)
        emit inoutcontainer(0);
}

void Q_calocx::readEntryBox(bool enter)
{
    // refuse shows a message and moves the focus; with this flag set, eventFilter ignores the loss
    // of focus that results and does not read the box a second time.
    m_reading = true;
    const QString text = date_choisie->text();
    if (text.isEmpty()) {
        // An emptied box is no date: the chosen one stays and shows again. Clearing is the
        // clear button's work.
        showChosenDate();
    } else if (text.size() <= 8 && LocaleText::toNumber(text)) {
        // Up to eight characters that read as a number, such as 05032025, are digits of a date; "5
        // March 2025" takes the other branch.
        tester_date_clavier();
    } else {
        tester_date_clavier_long();
    }
    m_reading = false;
    if (enter)
        emit datechangee();
}

// Leaves the height alone, so the control still counts as open until the caller resizes it.
void Q_calocx::closeMonthGrid()
{
    remove_cal_display();
    if (m_openingTowardTop == 1) {
        emit changeposition(kUpwardMove);
        Pos_down();
    }
    if (m_limitedAsEmbedded == 1)
        emit inoutcontainer(0);
}

// An open calendar is only closed here, and m_typed stays set; a closed one announces the changed
// text once.
void Q_calocx::focusLeft()
{
    if (heightTwips() > kOpenFrom) {
        closeMonthGrid();
    } else if (m_typed) {
        m_typed = false;
        emit datechangee();
    }
    sizeTwips(kWidth, kClosedHeight);
}

bool Q_calocx::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (watched == date_choisie) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Qt reports the main Enter key as Key_Return and the one on the keypad as
                // Key_Enter. Handling the press here keeps it from reaching the dialog around the
                // control.
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    readEntryBox(true);
                    return true;
                }
            } else if (event->type() == QEvent::FocusOut && !m_reading) {
                // A window of its own (a message box, another program) takes the focus only for a while.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                    // Reading comes first, so that listeners to the signal from focusLeft find the
                    // new date in place.
                    readEntryBox(false);
                    focusLeft();
                }
            }
            return QWidget::eventFilter(watched, event);
        }
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        auto* part = static_cast<QWidget*>(watched);
        // An event filter also sees events of disabled widgets, so a locked button has to be
        // turned away here. A release outside the part cancels the click, as with an ordinary
        // button.
        if (!part->isEnabled() ||
            !part->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return QWidget::eventFilter(watched, event);
        if (watched == cde_select)
            cde_select_Click();
        else if (watched == mois)
            mois_Click();
        else if (watched == annee)
            annee_Click();
        else if (watched == mois_precedent)
            monthStep(-1);
        else if (watched == mois_suivant)
            monthStep(1);
        else if (watched == raz_selection)
            raz_selection_Click();
        else {
            for (int k = 1; k <= 42; ++k) {
                // Cells are recognised by pointer. cal_Click sets these pointers to null, so the
                // search ends right after it.
                if (watched == cal[size_t(k)]) {
                    cal_Click(k);
                    break;
                }
            }
        }
        return true;
    } catch (const KelError&) {
        // The control's own handlers keep their errors; the date stays as it was. The box still
        // takes its own loss of focus.
        m_reading = false;
        // True swallows the event. A loss of focus has to go on to the box, which otherwise would
        // keep its cursor and focused look.
        return event->type() != QEvent::FocusOut;
    }
}
