/*
 * Builds the date dialog and runs its three ways of choosing: a list of days, separate day, month
 * and year lists, and a reset to an empty date. The constructor creates the controls and then
 * enters list mode. The radio buttons switch modes by showing, hiding and refilling controls and
 * by resizing the window, and both list modes start from Globals::DateChoiceText. Saving looks at
 * which button is checked, writes the result back to that same global and raises
 * Globals::DateChoiceOK.
 */
#include "controls/dates/Dates.h"

#include "controls/calendar/DateClock.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside the unnamed
// one below.
static void initDatesResources()
{
    Q_INIT_RESOURCE(Dates);
}

namespace {

constexpr int kFormWidth = 3570;
// Heights of the whole window: the caption and the borders take this much of them.
constexpr int kCaptionAndBorders = 405;
constexpr int kListHeight = 5880;
constexpr int kDirectHeight = 4760;
// Less the caption this leaves 1347 twips, just past the end of the choice frame at 1335 and short
// of the day list at 1380, so the lists fall outside the window.
constexpr int kResetHeight = 1752;
constexpr int kDaysPerPage = 60;

const QString kInvalidDate = QStringLiteral("This is not a valid date. Please give another value.");

QString dmy(const QDate& date)
{
    return Globals::FormatDateDMY(QDateTime(date, QTime(0, 0)));
}

// The paging buttons read the shown entries back through this, so it must match the format dmy
// writes. A text that does not fit gives an invalid date, which the callers test for.
QDate fromDmy(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QToolButton* pictureButton(QWidget* parent, const QString& icon, double left, double top)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setFocusPolicy(Qt::NoFocus);
    Twips::place(button, left, top, 540, 480);
    return button;
}

// The text of the list's selected entry; none when no entry is selected.
std::optional<QString> selectedText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->text();
}

// A negative row leaves nothing selected, and selectedText then returns none.
void selectRow(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

// The pointer shows the hourglass for the whole of a handler.
auto busy()
{
    Globals::MouseOff();
    // The caller must keep the returned guard in a named variable; a discarded one would restore
    // the pointer at once.
    return ScopeGuard([] { Globals::MouseOn(); });
}

} // namespace

Dates::Dates(QWidget* parent) : QDialog(parent)
{
    initDatesResources();
    setWindowTitle(QStringLiteral("Date"));
    // Fixed single border without minimise, maximise or control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    createControls();
    // Comes last because it sets pictures and modes on the controls created above.
    Form_Load();
}

void Dates::createControls()
{
    pic_pic = new QWidget(this);
    pic_pic->setAutoFillBackground(true);
    QPalette white = pic_pic->palette();
    white.setColor(QPalette::Window, Qt::white);
    pic_pic->setPalette(white);
    Twips::place(pic_pic, 0, 0, 3555, 585);
    // The buttons start without pictures; Form_Load sets them.
    pic_Save = pictureButton(pic_pic, QString(), 180, 60);
    pic_quit = pictureButton(pic_pic, QString(), 900, 60);
    pic_Save->setToolTip(QStringLiteral("Save"));
    pic_quit->setToolTip(QStringLiteral("Quit"));

    Frame1 = new QGroupBox(QStringLiteral("Date choice"), this);
    Twips::place(Frame1, 0, 600, 3555, 735);
    opt_List = new QRadioButton(QStringLiteral("List"), Frame1);
    Twips::place(opt_List, 180, 300, 1000, 285);
    opt_Direct = new QRadioButton(QStringLiteral("Directly"), Frame1);
    Twips::place(opt_Direct, 1260, 300, 1140, 285);
    opt_Reset = new QRadioButton(QStringLiteral("Reset"), Frame1);
    Twips::place(opt_Reset, 2460, 300, 1000, 285);

    lst_date = new QListWidget(this);
    QPalette grey = lst_date->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    lst_date->setPalette(grey);
    Twips::place(lst_date, 60, 1380, 1572, 3570);
    pic_up = pictureButton(this, QString(), 2280, 2760);
    pic_down = pictureButton(this, QString(), 2280, 3360);
    pic_up->setToolTip(QStringLiteral("60 earlier days"));
    pic_down->setToolTip(QStringLiteral("60 later days"));
    lbl_Info = new QLabel(QStringLiteral("Doubleclick the date you want"), this);
    Twips::place(lbl_Info, 60, 5100, 3312, 252);

    auto makeList = [this](double left) {
        auto* list = new QListWidget(this);
        Twips::place(list, left, 1680, 855, 2205);
        list->hide();
        return list;
    };
    auto makeSlash = [this](double left) {
        auto* label = new QLabel(QStringLiteral("/"), this);
        label->setAlignment(Qt::AlignCenter);
        Twips::place(label, left, 1680, 225, 255);
        label->hide();
        return label;
    };
    // The parts join without gaps: 360 plus the list width of 855 is 1215, plus the slash width of
    // 225 is 1440, and so on to 2520.
    lst_Day = makeList(360);
    Label1 = makeSlash(1215);
    lst_Month = makeList(1440);
    Label2 = makeSlash(2295);
    lst_Year = makeList(2520);

    connect(opt_List, &QRadioButton::clicked, this, &Dates::ListMode);
    connect(opt_Direct, &QRadioButton::clicked, this, &Dates::DirectMode);
    connect(opt_Reset, &QRadioButton::clicked, this, &Dates::opt_Reset_Click);
    connect(pic_up, &QToolButton::clicked, this, &Dates::pic_up_Click);
    connect(pic_down, &QToolButton::clicked, this, &Dates::pic_down_Click);
    connect(pic_Save, &QToolButton::clicked, this, &Dates::pic_Save_Click);
    connect(pic_quit, &QToolButton::clicked, this, &Dates::pic_quit_Click);
    connect(lst_date, &QListWidget::itemDoubleClicked, this, &Dates::pic_Save_Click);
}

// FormHeight reports the whole height, while the fixed size covers only the area inside: 5880
// twips give an inner height of 5475.
void Dates::setFormHeight(int twips)
{
    m_formHeight = twips;
    setFixedSize(Twips::toPixelsX(kFormWidth), Twips::toPixelsY(twips - kCaptionAndBorders));
}

void Dates::Form_Load()
{
    const auto pointer = busy();
    pic_Save->setIcon(QIcon(QStringLiteral(":/dates/31.png")));
    pic_quit->setIcon(QIcon(QStringLiteral(":/dates/35.png")));
    pic_down->setIcon(QIcon(QStringLiteral(":/dates/9.png")));
    pic_up->setIcon(QIcon(QStringLiteral(":/dates/44.png")));
    opt_List->setChecked(true);
    // setChecked does not emit clicked, so the mode has to be entered by a direct call.
    ListMode();
}

void Dates::showDirectParts(bool shown)
{
    for (QWidget* direct :
         {static_cast<QWidget*>(lst_Day), static_cast<QWidget*>(Label1), static_cast<QWidget*>(lst_Month),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(lst_Year)})
        direct->setVisible(shown);
}

// Refills the list with 60 days from the first of a month. The text "15/03/2024" gives month 03
// and year 2024, so the list runs from 01/03/2024 to 29/04/2024 and the fifteenth is looked up for
// selection. Days added by paging are dropped on each entry.
void Dates::ListMode()
{
    const auto pointer = busy();
    showDirectParts(false);
    setFormHeight(kListHeight);
    lst_date->show();
    lbl_Info->show();
    pic_up->show();
    pic_down->show();

    const QString text = Globals::DateChoiceText;
    const QDate today = DateClock::today();
    QDate start(today.year(), today.month(), 1);
    if (!text.isEmpty()) {
        // A text that names no month by its positions starts at the current month.
        bool monthOk = false;
        bool yearOk = false;
        const int month = text.mid(3, 2).toInt(&monthOk);
        const int year = text.mid(6, 4).toInt(&yearOk);
        const QDate named(year, month, 1);
        if (monthOk && yearOk && named.isValid())
            start = named;
    }
    const QString wanted = text.isEmpty() ? dmy(today) : text;

    lst_date->clear();
    for (int i = 0; i < kDaysPerPage; ++i)
        lst_date->addItem(dmy(start.addDays(i)));
    selectRow(lst_date, Globals::FindListBoxItem(lst_date, wanted));
}

// Adds to the list without removing anything, so it grows from 60 to 120 entries and onward, and
// the new last day becomes the selection.
void Dates::pic_down_Click()
{
    const auto pointer = busy();
    if (lst_date->count() == 0)
        return;
    // The page position is kept nowhere else; the last entry's text is the starting point.
    const QDate last = fromDmy(lst_date->item(lst_date->count() - 1)->text());
    if (!last.isValid())
        return;
    for (int i = 1; i <= kDaysPerPage; ++i)
        lst_date->addItem(dmy(last.addDays(i)));
    lst_date->scrollToBottom();
    selectRow(lst_date, lst_date->count() - 1);
}

void Dates::pic_up_Click()
{
    const auto pointer = busy();
    if (lst_date->count() == 0)
        return;
    const QDate first = fromDmy(lst_date->item(0)->text());
    if (!first.isValid())
        return;
    // Going backwards while inserting at the top keeps the dates ascending. From 01/03/2024 the
    // first insertion is 29/02/2024 and the last is 01/01/2024.
    for (int i = 1; i <= kDaysPerPage; ++i)
        lst_date->insertItem(0, dmy(first.addDays(-i)));
    lst_date->scrollToTop();
    selectRow(lst_date, 0);
}

// The day list holds 31 entries whatever the month, so an impossible combination can be picked; it
// is tested only on saving, by IsDayInMonth.
void Dates::DirectMode()
{
    const auto pointer = busy();
    lst_date->hide();
    lbl_Info->hide();
    pic_up->hide();
    pic_down->hide();
    setFormHeight(kDirectHeight);
    showDirectParts(true);

    const QDate today = DateClock::today();
    lst_Day->clear();
    lst_Month->clear();
    lst_Year->clear();
    for (int day = 1; day <= 31; ++day)
        lst_Day->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    for (int month = 1; month <= 12; ++month)
        lst_Month->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    // Both ends are included, which makes 51 years: with today in 2024, 1999 to 2049.
    for (int year = today.year() - YearsBack; year <= today.year() + YearsAhead; ++year)
        lst_Year->addItem(QString::number(year));

    const QString text = Globals::DateChoiceText;
    if (text.isEmpty()) {
        // Days and months start at 1 and rows at 0.
        selectRow(lst_Day, today.day() - 1);
        selectRow(lst_Month, today.month() - 1);
        selectRow(lst_Year, Globals::FindListBoxItem(lst_Year, QString::number(today.year())));
        return;
    }
    // A date whose year the list holds selects its parts; anything else selects nothing.
    const int year = Globals::FindListBoxItem(lst_Year, text.right(4));
    selectRow(lst_Year, year);
    // A year that is not found clears the other two as well, so saving is refused until the user
    // has picked all three parts.
    selectRow(lst_Day, year < 0 ? -1 : Globals::FindListBoxItem(lst_Day, text.left(2)));
    selectRow(lst_Month, year < 0 ? -1 : Globals::FindListBoxItem(lst_Month, text.mid(3, 2)));
}

// Only the height changes; the lists are neither hidden nor cleared. The empty date is handed back
// when the user saves, not by this click.
void Dates::opt_Reset_Click()
{
    const auto pointer = busy();
    setFormHeight(kResetHeight);
}

void Dates::pic_Save_Click()
{
    const auto pointer = busy();
    QString chosen;
    // With reset chosen neither branch runs and the text stays empty. List mode without a selected
    // entry gives the same empty text.
    if (opt_List->isChecked()) {
        chosen = selectedText(lst_date).value_or(QString());
    } else if (opt_Direct->isChecked()) {
        if (!IsDayInMonth()) {
            // The dialog stays open and the host's values stay as it set them, so leaving by
            // the quit button keeps the host's field.
            Globals::ShowDefaultMsg(60, kInvalidDate, QStringLiteral("E"), MessageBox::vbOKOnly);
            return;
        }
        // IsDayInMonth returns true only when all three lists have a selection, so the optionals
        // hold values here.
        chosen = *selectedText(lst_Day) + QLatin1Char('/') + *selectedText(lst_Month) + QLatin1Char('/') +
                 *selectedText(lst_Year);
    }
    // Both globals are set before the dialog closes, so the host finds them ready when it regains
    // control.
    Globals::DateChoiceOK = true;
    Globals::DateChoiceText = chosen;
    accept();
}

void Dates::pic_quit_Click()
{
    const auto pointer = busy();
    reject();
}

bool Dates::IsDayInMonth() const
{
    const std::optional<QString> day = selectedText(lst_Day);
    const std::optional<QString> month = selectedText(lst_Month);
    const std::optional<QString> year = selectedText(lst_Year);
    if (!day || !month || !year)
        return false;
    // Every month has at least 28 days, so only 29 to 31 need the calendar. For 29/02/2023 the
    // month has 28 days and the answer is false; for 29/02/2024 it has 29 and the answer is true.
    if (day->toInt() < 29)
        return true;
    // A month the calendar does not know has no days.
    return QDate(year->toInt(), month->toInt(), 1).daysInMonth() >= day->toInt();
}
