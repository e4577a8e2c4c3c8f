// ToolbarControl: the buttons of a face, the build of the bar, painting and the control's size.
#include "controls/toolbar/ToolbarControl.h"

#include "platform/error/KelError.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QResizeEvent>
#include <cmath>

namespace {
// Slots 0 to 25 are "A" to "Z" and slots 26 to 51 are "a" to "z".
constexpr int PositionCount = 52;
} // namespace

QString ToolbarControl::positionOf(int slot)
{
    if (slot < 0 || slot >= PositionCount)
        return {};
    return QString(QChar(slot < 26 ? u'A' + slot : u'a' + (slot - 26)));
}

// Undoes positionOf: "C" gives 2 and "c" gives 28. Text that is not exactly one such letter gives
// -1, which is no slot.
int ToolbarControl::slotOf(const QString& position) const
{
    if (position.size() != 1)
        return -1;
    const char16_t c = position.at(0).unicode();
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return 26 + (c - u'a');
    return -1;
}

// Replaces the record list, then builds the bar from it. An error while reading answers false with
// the old list already gone.
bool ToolbarControl::LoadButtons(const QString& buttons)
{
    try {
        // Earlier records and their settings go; the host's role settings come back below.
        m_buttons = std::make_unique<clsIconInfoCollection>();
        // Three characters make one record: position, icon name, role. "ApRBqS" puts icon p with
        // role R at A and icon q with role S at B; one or two characters left over are ignored.
        for (QString rest = buttons; rest.size() > 2; rest = rest.mid(3)) {
            m_buttons->add(rest.mid(1, 1), 0, QString(), rest.mid(2, 1), rest.left(1));
            applyRoleSettings(*m_buttons->Items().back());
        }
        return BuildFace();
    } catch (...) {
        return false;
    }
}

// The restricted icon stays usable in the languages listed for it, while a master-only icon is
// disabled in each language but the master. Maintenance mode lifts both rules.
bool ToolbarControl::ruleDisables(const clsIconInfo& record) const
{
    if (m_maintenanceMode || m_language == m_masterLanguage)
        return false;
    if (record.Name() == m_restrictedIcon && !m_restrictedIconLanguages.contains(m_language))
        return true;
    return m_masterOnlyIcons.contains(record.Name());
}

// Refills the bar from m_buttons slot by slot, then fits the control's length. Errors are caught
// inside so that the closing SetRedraw(true) still runs and the freeze count stays balanced; after
// false the bar may hold only part of the face.
bool ToolbarControl::BuildFace()
{
    SetRedraw(false);
    bool built = true;
    try {
        toolbar->clear();
        mo_imgcboLanguage->clear();
        mo_imgcboLanguage->hide();

        const QString last = m_buttons ? m_buttons->GetLastPosition() : QString();
        const int lastSlot = last.isEmpty() ? -1 : slotOf(last);
        // A language missing from the list gives 0 and the first one gives 1, the numbering
        // DescriptionFromPosition expects.
        const int index = int(m_iconLanguages.indexOf(m_language)) + 1;
        for (int slot = 0; slot <= lastSlot; ++slot) {
            const auto record = m_buttons->ItemPosition(positionOf(slot));
            // An empty position or a hidden record still takes up a place, so with records at A
            // and C the button of C stays third.
            if (!record) {
                toolbar->addPlaceholder();
                continue;
            }
            const QString caption = m_maintenanceMode ? record->Role() : QString();
            ButtonBarButton* button = nullptr;
            bool enabled = record->Enabled();
            if (record->Key() != m_languageIconKey) {
                button = toolbar->addButton(record->Key(), caption, record->Key());
                // The language rules decide only what is shown; the host's setting stays as it was.
                enabled = enabled && !ruleDisables(*record);
            } else {
                const QString languages =
                    m_currentToolbarInfo.section(ToolbarDefinition::PartSeparator, 0, 0);
                if (m_languages) {
                    for (const auto& language : m_languages->Items()) {
                        if (!languages.contains(language->Name()))
                            continue;
                        mo_imgcboLanguage->addItem(QIcon(mo_ilsIconLanguage.picture(language->Key())),
                                                   QString(), language->Key());
                        if (language->Name() == m_language)
                            mo_imgcboLanguage->setCurrentIndex(mo_imgcboLanguage->count() - 1);
                    }
                }
                button = toolbar->addButton(record->Key(), caption, QStringLiteral("L") + m_language);
            }
            button->setEnabled(enabled);

            QString tip;
            if (!m_hideTips) {
                if (!record->Description().isEmpty()) {
                    tip = record->Description();
                } else {
                    const auto icon = m_icons ? m_icons->ItemByKey(record->Key()) : nullptr;
                    // Reached only for a record without a description of its own; the throw ends
                    // the build at this button.
                    if (!icon)
                        throw KelError::runtime(KelErrors::InvalidProcedureCall,
                                                QStringLiteral("ToolbarControl::BuildFace"));
                    tip = icon->DescriptionFromPosition(index);
                }
                button->setToolTipText(tip);
                button->setDescription(tip);
            }
            if (m_maintenanceMode)
                button->setToolTipText(button->ToolTipText() + QStringLiteral(" Role:") + record->Role());
        }

        const double buttonWidth = toolbar->ButtonWidth();
        if (m_maintenanceMode && buttonWidth <= m_faceMinSize) {
            // A button under every slot up to the face's length, for icons dropped there.
            if (toolbar->count() == 0)
                toolbar->addPlaceholder();
            // Adds a button while its right edge still fits. With a width of 300, a length of 1000
            // and the last button at 300, 300 + 600 fits; once the last one is at 600, 600 + 600
            // does not. The placeholder above gives an empty bar a last button to measure from.
            while (toolbar->button(toolbar->count() - 1)->Left() + 2 * buttonWidth <= m_faceMinSize)
                toolbar->addPlaceholder();
        }

        // A control shorter than the face's minimum length grows to it; a longer one stays.
        const bool nested = m_arranging;
        // Keeps resizeEvent from acting on the resize below, which in maintenance mode would
        // overwrite m_faceMinSize and build again. The former value is put back because
        // resizeEvent itself calls BuildFace with the flag set.
        m_arranging = true;
        const int align = toolbar->Align();
        const int minPixelsX = Twips::toPixelsX(m_faceMinSize);
        const int minPixelsY = Twips::toPixelsY(m_faceMinSize);
        if ((align == ButtonBar::AlignTop || align == ButtonBar::AlignBottom) && width() < minPixelsX)
            resize(minPixelsX, height());
        else if ((align == ButtonBar::AlignLeft || align == ButtonBar::AlignRight) && height() < minPixelsY)
            resize(width(), minPixelsY);
        arrange();
        m_arranging = nested;
    } catch (...) {
        built = false;
    }
    SetRedraw(true);
    return built;
}

// Freezes nest: painting resumes only when the count is back at 0. A surplus true leaves the count
// at 0.
void ToolbarControl::SetRedraw(bool lb_Value)
{
    if (!lb_Value) {
        ++m_redrawCounter;
        toolbar->setPainting(false);
        return;
    }
    if (m_redrawCounter > 0)
        --m_redrawCounter;
    if (m_redrawCounter > 0)
        return;
    toolbar->setPainting(true);
}

void ToolbarControl::setAlign(int align)
{
    m_align = align;
    arrange();
}

void ToolbarControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes the control sets itself while it arranges or builds are not the container's.
    if (m_arranging)
        return;
    m_arranging = true;
    // Must come before the width is read below, since it gives the inner bar the control's new
    // size.
    arrange();
    if (m_maintenanceMode) {
        // The designer's width sets the face's length, and the fill follows it.
        m_faceMinSize =
            qint16(std::clamp(std::lround(Twips::fromPixelsX(toolbar->width())), -32768L, 32767L));
        BuildFace();
    }
    m_arranging = false;
}

// Lines the inner bar up as the container aligns the control, and gives the control the bar's
// thickness.
void ToolbarControl::arrange()
{
    int barAlign = 0;
    switch (m_align) {
    case 0:
        // Without an alignment the longer side decides, and a square control counts as horizontal.
        barAlign = width() >= height() ? ButtonBar::AlignTop : ButtonBar::AlignRight;
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        barAlign = m_align;
        break;
    // Other values leave the bar as it was, though setAlign has stored them.
    default:
        return;
    }
    const bool nested = m_arranging;
    m_arranging = true;
    toolbar->setAlign(barAlign);
    // Asked for after setAlign, so that the thickness belongs to the new direction.
    const QSize hint = toolbar->sizeHint();
    if (barAlign == ButtonBar::AlignTop || barAlign == ButtonBar::AlignBottom) {
        if (height() != hint.height())
            resize(width(), hint.height());
        toolbar->setGeometry(0, 0, width(), hint.height());
    } else {
        if (width() != hint.width())
            resize(hint.width(), height());
        toolbar->setGeometry(0, 0, hint.width(), height());
    }
    m_arranging = nested;
}
