// The catalogue's checks before a save, its message texts and its error report.

#include "catalogue/VobSample.h"

#include "catalogue/CatalogueRequests.h"
#include "catalogue/NumberCheck.h"
#include "controls/checkview/KelCheckView.h"
#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"
#include "shared/SqlTemplate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// The product name of the version information, the same in both programs.
const QString ProductName = QStringLiteral("QELMGR");
// Message numbers that MsgText looks up in the database. CheckNumericField's result is used the
// same way, so a failed number check chooses its own message.
constexpr int RequiredField = 966;
constexpr int MinAboveMax = 984;
// An error number, not a message number: ShowError leaves at once when it meets it, without a log
// entry or a message box.
constexpr int CheckRefused = 2408;
// Upper bound of the price and of the three stock figures. It is a double, so Item_Check prints it
// with format 'f' and no decimals: "9999999", where the default format would give "1e+07".
constexpr double LargestStock = 9999999;

// 0 elements give the empty marker, n the indexes 0 to n - 1 with the values held kept and the
// new ones `filler`.
void redim(Value& array, int elements, const Value& filler)
{
    // Refused before anything is touched, so the caller's array keeps its content.
    if (elements < 0)
        throw KelError::runtime(KelErrors::SubscriptOutOfRange);
    // Zero elements need the marker, because a list without items would not carry the same meaning
    // as the empty marker.
    if (elements == 0) {
        array = Value::emptyMarkerArray();
        return;
    }
    ValueList items;
    for (int i = 0; i < elements; ++i) {
        // Old values are looked up by index, not by position. With old bounds 0 to 2, a size of 5
        // keeps 0 to 2 and fills 3 and 4, and a size of 2 keeps 0 and 1. With bounds 1 to 3, index
        // 0 gets the filler. A value that is no array yields fillers only.
        const bool held = array.isArray() && i >= array.lowerBound() && i <= array.upperBound();
        items.push_back(held ? array.at(i) : filler);
    }
    // Assigned only after the loop, which still reads the old content from the same variable.
    array = Value(std::move(items));
}

QString trimmed(const QLineEdit* text)
{
    return Globals::trimBlanks(text->text());
}

} // namespace

// Stops at the first failure, tells the user about that one and returns false; true means that
// nothing was refused. "Tran" needs only the sample text, "Add" and "Upd" go through the whole
// list, and other states pass unchecked. An exception goes on through RaiseGlobalError, which must
// not come back, as no value is returned after it.
bool VobSample::Item_Check()
{
    try {
        const QString state = GetString(ms_State, -1, QStringLiteral("."));
        if (state == QLatin1String("Tran")) {
            if (txt_sample->text().isEmpty()) {
                ShowFieldError(RequiredField, labelCaption(QStringLiteral("lbl_sample")), txt_sample, {}, {});
                return false;
            }
            return true;
        }
        if (state != QLatin1String("Add") && state != QLatin1String("Upd"))
            return true;

        // The limits as message texts; they have to match the 0 and LargestStock given to
        // CheckNumericField below.
        const QString zero = QStringLiteral("0");
        const QString largest = QString::number(LargestStock, 'f', 0);
        // Always returns false, so that a check can report and leave the function in one
        // statement.
        auto refuse = [&](int number, const char* label, QWidget* control, const QString& min = {},
                          const QString& max = {}) {
            ShowFieldError(number, labelCaption(QLatin1String(label)), control, min, max);
            return false;
        };
        if (!cbo_group->SelectedItem())
            return refuse(RequiredField, "lbl_group", cbo_group);
        if (!cbo_category->SelectedItem())
            return refuse(RequiredField, "lbl_category", cbo_category);
        if (trimmed(txt_price).isEmpty())
            return refuse(RequiredField, "lbl_price", txt_price);
        // A blank price has already been reported as missing, so the number check sees text here.
        // The 2 allows decimals; the stock figures further down pass 0.
        if (const int code = CheckNumericField(txt_price, 2, 0, LargestStock); code != 0)
            return refuse(code, "lbl_price", txt_price, zero, largest);
        // A missing currency is reported under the price caption, while the focus goes to the
        // currency list.
        if (!cbo_currency->SelectedItem())
            return refuse(RequiredField, "lbl_price", cbo_currency);
        if (txt_sample->text().isEmpty())
            return refuse(RequiredField, "lbl_sample", txt_sample);
        if (cvw_markets->CheckedCount(QStringLiteral("Edit")) == 0)
            return refuse(RequiredField, "lbl_markets", cvw_markets);

        // Only the user's own department row is looked at; without one the hidden template row,
        // which is never ticked, stands for it.
        const int own = mt_Rights.Department;
        // InitStockRows loads a department's tick box, unit list and three text fields under one
        // index, so a row found here has its text fields too. An unticked row is not checked any
        // further.
        if (!cbo_UOM(own) || !chk_smpDpt(own) || !chk_smpDpt(own)->isChecked())
            return true;
        QLineEdit* quantity = txt_smpQty(own);
        QLineEdit* minimum = txt_smpMin(own);
        QLineEdit* maximum = txt_smpMax(own);
        if (trimmed(quantity).isEmpty())
            return refuse(RequiredField, "lbl_smpQty", quantity);
        if (trimmed(maximum).isEmpty())
            return refuse(RequiredField, "lbl_smpMax", maximum);
        if (trimmed(minimum).isEmpty())
            return refuse(RequiredField, "lbl_smpMin", minimum);
        // Each field travels with the tag of its label, so the message names the field that
        // failed. Quantity comes first, then maximum, then minimum.
        const std::pair<QLineEdit*, const char*> numbers[] = {
            {quantity, "lbl_smpQty"}, {maximum, "lbl_smpMax"}, {minimum, "lbl_smpMin"}};
        for (const auto& [text, label] : numbers) {
            if (const int code = CheckNumericField(text, 0, 0, LargestStock); code != 0)
                return refuse(code, label, text, zero, largest);
        }
        // Compared as numbers, since as texts "9" would come after "10". Equal values pass:
        // minimum 5 with maximum 5 is accepted, minimum 6 is not.
        if (Value(minimum->text()).toDouble() > Value(maximum->text()).toDouble()) {
            const MousePointer::Kind noted = MousePointer::current();
            MousePointer::set(MousePointer::Default);
            // Puts the noted pointer back on leaving the block, also when reading the message text
            // throws.
            ScopeGuard restore([noted] { MousePointer::set(noted); });
            MessageBox::show(
                MsgText(MinAboveMax, ms_Language, QStringLiteral("#Quantity Max is less than Min.")),
                MessageBox::vbOKOnly, ProgramFacts::title());
            return false;
        }
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("Item_Check()"));
    }
}

// Returns NumberCheck::Valid or the number of the message to show. Callers compare the result with
// 0, so Valid has to stay 0. The message itself is left to the caller.
int VobSample::CheckNumericField(QLineEdit* ao_Text, int ai_Decimals, double ad_Min, double ad_Max)
{
    try {
        const NumberCheck::Separators separators{ms_DecimalSeparator, ms_ThousandSeparator,
                                                 QLocale().currencySymbol()};
        // Only whether decimals are allowed is passed on, not how many: 1 and 2 have the same
        // effect.
        const int code = NumberCheck::check(ao_Text->text(), ai_Decimals != 0, ad_Min, ad_Max, separators);
        if (code != NumberCheck::Valid) {
            // The whole entry is selected, so the user's next typing replaces it.
            ao_Text->setSelection(0, int(ao_Text->text().size()));
            if (ao_Text->isVisible() && ao_Text->isEnabled()) {
                ao_Text->setFocus();
                PendingEvents::process();
            }
        }
        return code;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("CheckNumericField"));
    }
}

// Fetches the text, fills in its placeholders, moves the focus and only then opens the box. The
// pointer is the default one meanwhile and is restored at the end.
void VobSample::ShowFieldError(int al_MsgNumber, const QString& as_Caption, QWidget* ao_Control,
                               const QString& as_Min, const QString& as_Max)
{
    const MousePointer::Kind noted = MousePointer::current();
    MousePointer::set(MousePointer::Default);
    ScopeGuard restore([noted] { MousePointer::set(noted); });
    QString text = MsgText(al_MsgNumber, ms_Language, QStringLiteral("#Error in $field$."));
    // The caption fills two placeholders, as a text may use either name. With the caption "Price",
    // the default text becomes "#Error in Price.".
    text =
        SqlTemplate::fillText(text, {{QStringLiteral("$field$"), Value(as_Caption), Qt::CaseSensitive},
                                     {QStringLiteral("$LabelCaption$"), Value(as_Caption), Qt::CaseSensitive},
                                     {QStringLiteral("$Min$"), Value(as_Min), Qt::CaseSensitive},
                                     {QStringLiteral("$Max$"), Value(as_Max), Qt::CaseSensitive}});
    // The message is the point: a control that cannot take the focus (hidden or disabled) goes
    // without it.
    if (ao_Control && ao_Control->isVisible() && ao_Control->isEnabled()) {
        if (auto* combo = qobject_cast<KelCombobox*>(ao_Control))
            combo->SetFocus();
        else
            ao_Control->setFocus();
    }
    MessageBox::show(text, MessageBox::vbOKOnly | MessageBox::vbCritical, ProgramFacts::title());
}

// Joins the rows found with line breaks, so that a message may span several rows; without a row
// the caller's default is returned.
QString VobSample::MsgText(int ai_MsgID, const QString& as_LanguageCode, const QString& as_defaultMsg)
{
    // 0 stands for "no cursor open", which the handler below relies on.
    int cursor = 0;
    try {
        if (!mo_db)
            throw KelError::runtime(KelErrors::ObjectNotSet);
        cursor = Globals::OpenSQLSafe(*mo_db, CatalogueRequests::message(ai_MsgID, as_LanguageCode));
        QStringList lines;
        for (bool row = mo_db->First(cursor); row && !mo_db->Eof(cursor); mo_db->Next(cursor))
            lines << mo_db->GetFields(cursor, Value("message_text")).toText();
        mo_db->Close(cursor);
        // Marks the cursor as closed, so that a later failure does not close it a second time.
        cursor = 0;
        return lines.isEmpty() ? as_defaultMsg : lines.join(Globals::CrLf);
    } catch (...) {
        if (cursor != 0)
            mo_db->Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("MsgText()"));
    }
}

void VobSample::ShowError(const QString& as_Procedure, const KelError& ao_Error)
{
    if (ao_Error.number() == CheckRefused)
        return;
    const MousePointer::Kind noted = MousePointer::current();
    MousePointer::set(MousePointer::Default);
    ScopeGuard restore([noted] { MousePointer::set(noted); });
    // The caller's name is put before the source: "Save" and "MsgText()" give "Save®MsgText()".
    const QString chain = as_Procedure + QStringLiteral("\u00AE") + ao_Error.source();
    const QString message = ProductName + QStringLiteral(" exception raised. Err.Number:") +
                            QString::number(ao_Error.number()) + QStringLiteral(", Err.Source:") + chain +
                            QStringLiteral(", Err.Description ") + ao_Error.description() + QLatin1Char('.');
    // Logging needs the connection; without one the user still gets the box. The log receives the
    // error number as well, which the box leaves out.
    if (mo_db)
        Globals::LogMessage(*mo_db, ml_Ucode, QStringLiteral("Vob_Sample"), message, QStringLiteral("E"));
    MessageBox::show(QStringLiteral("Error occured, please contact IT") + Globals::CrLf + chain +
                         Globals::CrLf + QStringLiteral("Description: ") + ao_Error.description(),
                     MessageBox::vbOKOnly, QStringLiteral("Error message: ") + as_Procedure);
}

// Stores the error or hands the stored one back. Reading does not clear it, and with nothing
// stored ao_Error stays as it was.
void VobSample::PreserveError(bool ab_Save, KelError& ao_Error)
{
    if (ab_Save)
        mt_SavedError = ao_Error;
    else if (mt_SavedError)
        ao_Error = *mt_SavedError;
}

// Differs from SafeRedim only in the filler: new elements are empty texts here, default Values
// there.
void VobSample::SafeRedimString(Value& as_Array, int al_NumElements)
{
    try {
        redim(as_Array, al_NumElements, Value(QString()));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SafeRedimString()"));
    }
}

void VobSample::SafeRedim(Value& av_Array, int al_NumElements)
{
    try {
        redim(av_Array, al_NumElements, Value());
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("SafeRedim()"));
    }
}

QString VobSample::labelCaption(const QString& as_Tag) const
{
    auto* label = qobject_cast<QLabel*>(GetControl(labels(), as_Tag));
    // A tag without a label is an error, not an empty caption, so a mistyped tag in a check shows
    // up at once.
    if (!label)
        throw KelError(KelErrors::ObjectNotSet, QStringLiteral("No label ") + as_Tag);
    return label->text();
}
