// The shipment editor's lists that depend on one another, the delivery-day default, the
// pallet-calendar check, and the event chains of the lists and check boxes.

#include "shipments/ShipmentEditor.h"

#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/error/ScopeGuard.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shipments/EditMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The result is a ready SQL literal, so callers append it to a request or put it in a placeholder
// without quoting it again.
QString ShipmentEditor::languageLiteral() const
{
    return Globals::SQLString(ms_Language, 1);
}

// Uses the DC_CARRIER_Code column of the chosen carrier, not the list key. The price-list
// procedures take this code, while RefreshMasterTran passes the key from GetCboKey, so the two
// must not be swapped.
QString ShipmentEditor::carrierNumber() const
{
    return Globals::SQLNumber(GetCboValue(cbo_carrier, QStringLiteral("DC_CARRIER_Code"), {}));
}

void ShipmentEditor::clearPostCodes()
{
    cbo_postCode->clear();
    // The box is editable and may hold typed text that belongs to no entry, so the text is emptied
    // as well as the list.
    cbo_postCode->setEditText(QString());
}

bool ShipmentEditor::postCodeEntrySelected() const
{
    // Typing into the box leaves the last chosen entry current: an entry counts as selected only
    // while the box shows its text.
    const int index = cbo_postCode->currentIndex();
    return index >= 0 && cbo_postCode->itemText(index) == cbo_postCode->currentText();
}

// Callers must first check that cbo_surcharges exists, because it is used here without a test. The
// rows are loaded before the search for the one whose DCS_Default column holds X.
void ShipmentEditor::selectDefaultSurcharge()
{
    cbo_surcharges->Load();
    cbo_surcharges->SearchItem(Value(QStringLiteral("X")), Value(QStringLiteral("DCS_Default")));
}

// Runs the full pricing in order: transport cost, then surcharge, then the total made after both.
// Without a cost engine it does nothing, so callers need not test for one.
void ShipmentEditor::Reprice()
{
    if (TransportCostEngine* engine = mo_TransportCost.get()) {
        engine->GenerateTransportCost();
        engine->GenerateSurchargeCost();
        engine->UpdateTotalCost();
    }
}

// ---- Look-ups ------------------------------------------------------------------------------------

void ShipmentEditor::AddDay()
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        // The centre's code is a quoted literal like any other text.
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC DC_AddDay_sel 'Customer', ") +
                                       Globals::SQLString(ms_DCCode, int(ms_DCCode.size())) +
                                       QStringLiteral(", ''"));
        // Stays 0 when the procedure returns no row, which makes the delivery day equal to the
        // shipping day.
        int days = 0;
        if (db.First(cursor) && !db.Eof(cursor))
            days = db.GetFields(cursor, QStringLiteral("DaysToAdd")).toInt();
        db.Close(cursor);
        // The catch block closes any cursor that is not 0. Zeroing it here keeps a failure in the
        // date code below from closing the same cursor twice.
        cursor = 0;
        // Only the last ten characters are read, the length of a date such as 05/03/2024, so any
        // text in front of the date is ignored. With 2 days to add, that date gives 07/03/2024.
        const QDateTime shipped = Globals::StringToDate(txt_ShipDate->text().right(10));
        txt_DeliveryDate->setText(Globals::FormatDateDMY(shipped.addDays(days)));
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("AddDay"));
    }
}

// Returns false only when the calendar reports an overload and the user answers No. A missing row,
// any flag other than Y, or a Yes lets the caller go on.
bool ShipmentEditor::ControlOver()
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        // The quantity counts as pallets only when the unit is PAL. A quantity of 33 is sent as 33
        // with PAL and as 0 with any other unit, and the query runs either way.
        const int pallets =
            cbo_UOM->Text() == QLatin1String("PAL") ? Value(txt_QuantityWeight->text()).toInt() : 0;
        // The shipping day is read as day, month and year, whatever the locale's order.
        cursor = m_helpers.OpenSQLSafe(QStringLiteral("EXEC DC_WFCustomer ") +
                                       Globals::SQLString(ms_DCCode, 8000) + QStringLiteral(", ") +
                                       Globals::SqlDate(Value(Globals::StringToDate(txt_ShipDate->text()))) +
                                       QLatin1Char(',') + QString::number(ml_TransCode) + QLatin1Char(',') +
                                       Globals::SQLNumber(QString::number(pallets)));
        const QString over = db.First(cursor) && !db.Eof(cursor)
                                 ? db.GetFields(cursor, QStringLiteral("OverPallDCFrom")).toText()
                                 : QString();
        // The cursor is closed before the question appears, so it is not held open while the user
        // decides.
        db.Close(cursor);
        cursor = 0;
        if (over == QLatin1String("Y")) {
            const QString question =
                m_helpers.GetMsgTextEx(5040, ms_Language,
                                       QStringLiteral("Customer Calendar Max pallets exceeded !") +
                                           QChar(10) + QStringLiteral("Confirm ?"));
            if (MessageBox::show(question, MessageBox::vbYesNo | MessageBox::vbQuestion,
                                 QStringLiteral("Over Load")) == MessageBox::vbNo) {
                ssp_quit->setFocus();
                return false;
            }
        }
        return true;
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("ControlOver"));
    }
}

void ShipmentEditor::RefreshMasterTran(bool ab_Keep, const QString& as_Listed)
{
    try {
        // Read before the list is cleared, since the selection comes from that list. The value is
        // the current master when keeping, otherwise as_Listed, or MasterNotKept() when as_Listed
        // is empty. It goes into the request in all three cases, but is selected again only when
        // ab_Keep is true.
        const QString kept = ab_Keep               ? GetCboKey(cbo_masterTran)
                             : as_Listed.isEmpty() ? MasterNotKept()
                                                   : as_Listed;
        cbo_masterTran->Clear();
        cbo_masterTran->setRequest(QStringLiteral("EXEC DC_MasterTrans_cbo_SAMPLE ") +
                                   Globals::SQLString(ms_DCCode, 4, true) + QStringLiteral(", ") +
                                   Globals::SQLString(GetCboKey(cbo_carrier), 10, true) +
                                   QStringLiteral(", 'C', ") + Globals::SqlDate(Value(md_ShippingDay)) +
                                   QStringLiteral(", ") + Globals::SQLNumber(kept));
        if (ab_Keep)
            SetComboItemValue(cbo_masterTran, kept);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshMasterTran"));
    }
}

// Rebuilds the country and unit lists, then brings post codes and surcharges into line with them.
// The sources depend on whether a price list is supported and whether the price is manual. With
// ab_Keep the former choices are put back where the new lists allow it.
void ShipmentEditor::RefreshCTInfo(bool ab_Keep)
{
    try {
        const QString L = languageLiteral();
        QString country, unit, zip, surcharge;
        // The choices are saved before anything is cleared, because the code below empties the
        // lists they are read from.
        if (ab_Keep) {
            country = GetCboKey(cbo_country);
            unit = GetCboKey(cbo_UOM);
            zip = cbo_postCode->currentText();
            surcharge = GetCboKey(cbo_surcharges);
        }
        const bool manual = chk_manualPrice->isChecked();
        // Without a price list there are no post codes or surcharges to offer. Countries are
        // listed only for a manual price, while units always come from a request that takes no
        // carrier or day.
        if (!SupportPriceList()) {
            cbo_country->Clear();
            clearPostCodes();
            // The surcharge list may be absent from the editor, so each use in this method is
            // guarded.
            if (cbo_surcharges) {
                cbo_surcharges->Clear();
                cbo_surcharges->setRequest(QString());
            }
            if (manual) {
                cbo_country->setRequest(QStringLiteral("EXEC countries_cbo ") + L);
                if (ab_Keep) {
                    if (!country.isEmpty())
                        SetComboItemValue(cbo_country, country);
                    // No post code list is filled in this branch, so the former code is put back
                    // as plain text.
                    cbo_postCode->setEditText(zip);
                }
            } else {
                cbo_country->setRequest(QString());
            }
            cbo_UOM->Clear();
            cbo_UOM->setRequest(QStringLiteral("EXEC DC_UOM_cbo2"));
            if (ab_Keep && !unit.isEmpty())
                SetComboItemValue(cbo_UOM, unit);
            return;
        }

        const QString N = carrierNumber();
        const QString D = Globals::SqlDate(Value(md_ShippingDay));
        // The country and unit procedures share this argument order: carrier, 'C', day, language.
        // The country list for a manual price takes the language alone.
        const QString arguments = N + QStringLiteral(", 'C', ") + D + QLatin1Char(',') + L;
        cbo_country->Clear();
        cbo_UOM->Clear();
        if (manual) {
            cbo_country->setRequest(QStringLiteral("EXEC countries_cbo ") + L);
            cbo_UOM->setRequest(PriceListUnitRequest(true) + arguments);
        } else {
            cbo_country->setRequest(QStringLiteral("EXEC DC_PriceListCountries_cbo ") + arguments);
            cbo_UOM->setRequest(PriceListUnitRequest(false) + arguments);
            if (ab_Keep) {
                // A carrier with one unit gets that unit.
                cbo_UOM->Load();
                // ComboItems counts from 1, so this is the only entry. It replaces the saved unit
                // before the selection further down: a saved KG becomes PAL if the new carrier
                // offers nothing but PAL.
                if (cbo_UOM->Count() == 1)
                    unit = cbo_UOM->ComboItems(1)->Key().toText();
            }
        }
        // Nothing is kept here: country and unit stay unselected, the post code is emptied and the
        // surcharge goes back to its default.
        if (!ab_Keep) {
            clearPostCodes();
            if (cbo_surcharges) {
                cbo_surcharges->Clear();
                selectDefaultSurcharge();
            }
            return;
        }
        // Post codes belong to a country, so they are refilled only if the saved country could be
        // selected in the new list. Otherwise the old codes would remain under a country that is
        // no longer chosen.
        if (!country.isEmpty() && SetComboItemValue(cbo_country, country))
            RefreshZIPInfo(true);
        else
            clearPostCodes();
        if (!unit.isEmpty())
            SetComboItemValue(cbo_UOM, unit);
        if (cbo_surcharges && !surcharge.isEmpty())
            SetComboItemValue(cbo_surcharges, surcharge);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshCTInfo"));
    }
}

// Needs a chosen country and a price list; otherwise the post codes are emptied. With ab_Keep the
// text in the box is carried over even if the new list does not contain it.
void ShipmentEditor::RefreshZIPInfo(bool ab_Keep)
{
    try {
        const QString country = GetCboKey(cbo_country);
        if (!country.isEmpty() && SupportPriceList())
            FillPostCombo(Value(GetCboValue(cbo_carrier, QStringLiteral("DC_CARRIER_Code"), {})).toLong(),
                          md_ShippingDay, country, ab_Keep ? cbo_postCode->currentText() : QString());
        else
            clearPostCodes();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshZIPInfo"));
    }
}

void ShipmentEditor::FillPostCombo(qint64 al_Carrier, const QDate& ad_Day, const QString& as_Country,
                                   const QString& as_Zip)
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        const QString sql = Globals::fillTemplate(
            QStringLiteral("EXEC DC_PriceListZipCode_cbo $DC_CARRIER_Code$, 'C', $TRANS_Date$, $CT_Code$, "
                           "$LANGUAGE_CODE$"),
            {{QStringLiteral("$DC_CARRIER_Code$"), QString::number(al_Carrier)},
             {QStringLiteral("$TRANS_Date$"), Globals::SqlDate(Value(ad_Day))},
             {QStringLiteral("$CT_Code$"), Globals::SQLString(as_Country, 4)},
             {QStringLiteral("$LANGUAGE_CODE$"), languageLiteral()}});
        cursor = m_helpers.OpenSQLSafe(sql);
        // All codes are gathered before the box is touched, so a failing query leaves its present
        // list and text as they were.
        QStringList codes;
        // The column is looked up once, so the loop does not search for it by name on each row.
        const int column = db.GetFieldIndex(cursor, QStringLiteral("DCPLL_Zip_Code"));
        for (bool row = db.First(cursor); row && !db.Eof(cursor); db.Next(cursor))
            codes << db.GetFields(cursor, Value(column)).toText();
        db.Close(cursor);
        cursor = 0;
        // One insertion of the whole list: long lists of post codes fill as fast as short ones.
        clearPostCodes();
        cbo_postCode->addItems(codes);
        // Adding items to an empty QComboBox makes the first one current and shows it. This line
        // replaces that text with the wanted code, or with nothing when as_Zip is empty, so that
        // no post code appears unasked.
        cbo_postCode->setEditText(as_Zip);
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("FillPostCombo"));
    }
}

void ShipmentEditor::RefreshSurchargeInfo(bool ab_Keep)
{
    try {
        if (!cbo_surcharges)
            return;
        // Surcharges depend on both country and post code. If either is missing the list is
        // emptied, but its request is left as it was.
        if (GetCboKey(cbo_country).isEmpty() || cbo_postCode->currentText().isEmpty() ||
            !SupportPriceList()) {
            cbo_surcharges->Clear();
            return;
        }
        const QString kept = ab_Keep ? GetCboKey(cbo_surcharges) : QString();
        // Only the language is filled in here. The remaining marks are left to
        // Item_ReplacePlaceholders, which works on sql in place, so the comparison below must come
        // after it.
        QString sql = Globals::fillTemplate(
            QStringLiteral(
                "EXEC DC_PriceListSurcharge_cbo $DC_CARRIER_Code$, 'C', $TRANS_Date$, $Ship_To_CT_Code$, "
                "$Ship_To_Zip_Code$, $LANGUAGE_CODE$"),
            {{QStringLiteral("$LANGUAGE_CODE$"), languageLiteral()}});
        Item_ReplacePlaceholders(sql);
        // The list is dropped only when the finished request differs. Calling this again with the
        // same carrier, day, country and post code keeps the loaded rows.
        if (cbo_surcharges->Request() != sql) {
            cbo_surcharges->setRequest(sql);
            cbo_surcharges->Clear();
        }
        // There are three outcomes: without ab_Keep the list is left empty with no default, a
        // former choice is selected again, and if there was none the default surcharge is chosen.
        if (!ab_Keep)
            cbo_surcharges->Clear();
        else if (!kept.isEmpty())
            SetComboItemValue(cbo_surcharges, kept);
        else
            selectDefaultSurcharge();
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("RefreshSurchargeInfo"));
    }
}

// Copies the master's data into the editor. The cursor stays open while the lists are refreshed,
// because text() reads each field from it on demand; it may be closed only after the last such
// read.
void ShipmentEditor::FillMasterTrans(qint64 al_MasterTransCode)
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    try {
        cursor = m_helpers.OpenSQLSafe(Globals::fillTemplate(
            QStringLiteral("EXEC DC_MasterTrans_sel $TRANS_Code$"),
            {{QStringLiteral("$TRANS_Code$"), QString::number(al_MasterTransCode)}}, Qt::CaseSensitive));
        // The master's row, read without an end-of-data test.
        const auto text = [&](const char* name) {
            return db.GetFields(cursor, Value(QLatin1String(name))).toText();
        };
        // This shipment takes the place after the master: a master with order 2 gives 3 here.
        txt_tranOrder->setText(
            ShipmentRecord::numberText(Value(ShipmentChecks::leadingNumber(text("TRANS_Order")) + 1)));
        txt_COSContact->setText(text("COS_Contact"));
        txt_TrailerNb->setText(text("Trailer_Number"));
        txt_HaulierBookNb->setText(text("Haulier_Booking_Number"));
        txt_LoadBy->setText(text("Load_By"));
        // The carrier must be set before RefreshCTInfo, whose country and unit lists are requested
        // for the selected carrier.
        SetComboItemValue(cbo_carrier, text("CARRIER_Code"));
        RefreshCTInfo(true);
        SetComboItemValue(cbo_Equipement, text("EQ_code"));
        RefreshZIPInfo(true);
        RefreshSurchargeInfo(true);
        // Set after RefreshCTInfo, which rebuilds the unit list and may select a unit of its own;
        // the master's unit has to win.
        SetComboItemValue(cbo_UOM, text("UOM_code"));
        SetComboItemValue(cbo_currency, text("CUST_FC_Currency"));
        selectStandTrailer(text("Stand_Trailer"));
        db.Close(cursor);
        cursor = 0;
        if (TransportCostEngine* engine = mo_TransportCost.get()) {
            // The edited line takes over the price list and unit just selected. The lookup may
            // find no line, and then nothing is written.
            if (DCTransportLine* edited = engine->line(engine->GetDCTransportLine(ml_TransCode))) {
                edited->DCPL_Code = qint32(
                    ShipmentChecks::leadingNumber(GetCboValue(cbo_UOM, QStringLiteral("DCPL_Code"), {})));
                edited->UOM_code = GetCboKey(cbo_UOM);
            }
        }
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        Globals::RaiseGlobalError(QStringLiteral("FillMasterTrans"));
    }
}

// ---- Event chains --------------------------------------------------------------------------------

void ShipmentEditor::carrierChain(const QString& procedure)
{
    chain(procedure, true, [this](ScreenLock*) {
        RefreshMasterTran(true);
        RefreshCTInfo(true);
        UpdatePriceListUI();
        // Cleared before the early return and before Reprice, so it is reset whether or not there
        // is a line to price.
        mb_Busy = false;
        TransportCostEngine* engine = mo_TransportCost.get();
        DCTransportLine* edited = engine ? engine->line(engine->GetDCTransportLine(ml_TransCode)) : nullptr;
        if (!edited)
            return;
        // Another unit price list prices the shipment anew.
        const auto priceList =
            qint32(ShipmentChecks::leadingNumber(GetCboValue(cbo_UOM, QStringLiteral("DCPL_Code"), {})));
        // A line with price list 12 is left alone while the selected unit still points to 12. If
        // it now points to 15, the new list and unit are stored first, so that Reprice works from
        // them.
        if (priceList != edited->DCPL_Code) {
            edited->DCPL_Code = priceList;
            edited->UOM_code = GetCboKey(cbo_UOM);
            Reprice();
        }
    });
}

void ShipmentEditor::cbo_carrier_ComboItemSelected()
{
    carrierChain(QStringLiteral("cbo_carrier_ComboItemSelected"));
}

void ShipmentEditor::chk_manualPrice_Click()
{
    // RefreshCTInfo reads this check box to pick the country and unit requests, so a click needs
    // the same refresh as a new carrier.
    carrierChain(QStringLiteral("chk_manualPrice_Click"));
}

void ShipmentEditor::cbo_country_ComboItemSelected()
{
    chain(QStringLiteral("cbo_country_ComboItemSelected"), true, [this](ScreenLock*) {
        // A post code picked from the former country's list is dropped, while one typed by hand is
        // kept. This must precede the surcharge refresh, which reads the post code text and
        // empties its list when there is none.
        RefreshZIPInfo(!postCodeEntrySelected());
        RefreshSurchargeInfo(true);
        mb_Busy = false;
        Reprice();
    });
}

void ShipmentEditor::cbo_masterTran_ComboItemSelected()
{
    chain(QStringLiteral("cbo_masterTran_ComboItemSelected"), true, [this](ScreenLock*) {
        // Read once up front; an empty key means no master is chosen, and the shipment then
        // becomes number 1 in its own order.
        const QString master = GetCboKey(cbo_masterTran);
        if (!master.isEmpty())
            FillMasterTrans(qint64(ShipmentChecks::leadingNumber(master)));
        else
            txt_tranOrder->setText(QStringLiteral("1"));
        // Comes after FillMasterTrans, which may have changed the unit, because the price list
        // passed to InitTransportCost is read from the selected unit.
        if (TransportCostEngine* engine = mo_TransportCost.get()) {
            engine->InitTransportCost(
                ml_TransCode, qint64(ShipmentChecks::leadingNumber(master)),
                qint64(ShipmentChecks::leadingNumber(GetCboValue(cbo_UOM, QStringLiteral("DCPL_Code"), {}))));
            Reprice();
        }
        UpdatePriceListUI();
        UpdateMasterTransUI();
    });
}

void ShipmentEditor::cbo_surcharges_ComboItemSelected()
{
    chain(QStringLiteral("cbo_surcharges_ComboItemSelected"), true, [this](ScreenLock*) {
        if (TransportCostEngine* engine = mo_TransportCost.get()) {
            // A new surcharge leaves the transport cost as it is, so only the last two steps of
            // Reprice are run.
            engine->GenerateSurchargeCost();
            engine->UpdateTotalCost();
        }
    });
}

void ShipmentEditor::chk_isReturn_Click()
{
    // No list is refreshed here; the click only recalculates the costs. Unlike the other chains,
    // this one passes false as the second argument and puts the object name before the procedure
    // name.
    chain(objectName() + QStringLiteral(".chk_isReturn_Click()"), false, [this](ScreenLock*) { Reprice(); });
}
