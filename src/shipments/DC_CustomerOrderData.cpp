// The customer-shipment editor's order look-up: the order number is sent to the order-data web
// service, its XML reply lists the order's deliveries and fills the customer and delivery fields,
// and the shipment is priced again.

#include "shipments/DC_Customer.h"

#include "controls/grid/KelCombobox.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/error/ScopeGuard.h"
#include "platform/net/KelSys.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"
#include "shared/OrderDataAccount.h"
#include "shared/SvcXMLParam.h"
#include "shared/XmlPath.h"
#include "shared/XmlReader.h"
#include "shipments/OrderDataRules.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QUrl>

namespace {

void showOK(const QString& text)
{
    MessageBox::show(text, MessageBox::vbOKOnly);
}

// True for an empty text or one of blanks only; other white space counts as text.
bool onlyBlanks(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

QString DC_Customer::ReturnNonAlpha(const QString& as_Text)
{
    return OrderDataRules::ReturnNonAlpha(as_Text);
}

// Nothing is sent while the editor is busy or the order box is blank, so such a click leaves the
// earlier deliveries and fields as they are.
void DC_Customer::btn_SAP_SearchData_Click()
{
    if (Busy() || onlyBlanks(txt_VeskOrderNb->text()))
        return;
    chain(QStringLiteral("btn_SAP_SearchData_Click"), true,
          [this](ScreenLock*) { UpdateSAPData(OrderDataRules::OrderNumber(txt_VeskOrderNb->text())); });
}

// Searches the reply already held in XmlDoc(); choosing another delivery makes no new call to the
// service.
void DC_Customer::cbo_delivery_Click()
{
    chain(QStringLiteral("cbo_delivery_Change"), true, [this](ScreenLock*) {
        // A text such as 8001/10 gives delivery 8001 and item 10, and without a slash the item
        // stays empty. Splitting an empty text still yields one empty part, so at(0) is in range.
        const QStringList parts = cbo_delivery->currentText().split(QLatin1Char('/'));
        SearchSAPData(parts.at(0), parts.size() > 1 ? parts.at(1) : QString());
    });
}

int DC_Customer::orderDataTimeoutSeconds()
{
    ::KelDb& db = *KelDb();
    const int cursor = m_helpers.OpenSQLSafe(
        QStringLiteral("select cfg_value from Q_config where cfg_Key = 'DC_WEBSERVICE_TIMEOUT'"));
    // Closes the cursor on every way out, also when reading the row throws.
    ScopeGuard closeCursor([&] { db.Close(cursor); });
    // Stays empty when the table has no such row; TimeoutSeconds() is then given the empty text to
    // decide on.
    QString setting;
    if (db.First(cursor) && !db.Eof(cursor))
        setting = db.GetFields(cursor, Value(0)).toText();
    return OrderDataRules::TimeoutSeconds(setting);
}

// Runs one look-up from the service address to the new price. Each expected failure shows its
// message and returns, and the delivery list is cleared only once the reply has been read and
// carries no client message. Exceptions leave through RaiseGlobalError with the method's name.
void DC_Customer::UpdateSAPData(const QString& as_order_No)
{
    try {
        const QString url = OrderDataURL();
        // An address may carry an account of its own; it is never shown.
        const QUrl address(url);
        // Three of the failures below open with this text, so it is built before the first of them
        // can occur.
        const QString noService =
            QStringLiteral("SAP sales document service call failed with error: No service (") +
            (address.userInfo().isEmpty() ? url : address.toDisplayString(QUrl::RemoveUserInfo)) +
            QLatin1Char(')');

        // A refused account ends the look-up with its reason. One that is simply not set does not:
        // the call goes ahead, and the https rule below does not apply to it.
        const OrderDataAccount account = OrderDataAccount::read(OrderDataAccount::defaultPath());
        if (account.state() == OrderDataAccount::State::Refused) {
            showOK(noService + QLatin1Char('\n') + account.reason());
            return;
        }
        // The account goes only where the server's certificate is checked, this machine included.
        if (account.isSet() && QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
            showOK(noService + QStringLiteral("\nThe order-data account is sent only to an https address."));
            return;
        }

        KelSys& sys = *Sys();
        // Turns seconds into milliseconds: 30 is passed as 30000. The setting is read for each
        // look-up, so a changed value counts from the next call.
        sys.setTimeout(orderDataTimeoutSeconds() * 1000);
        QString reply;
        QString header;
        if (!sys.CallWebservice(
                url, account.user(), account.password(), OrderDataRules::RequestBody(as_order_No),
                QStringLiteral("application/x-www-form-urlencoded"), QString(), reply, header)) {
            showOK(noService + QLatin1Char('\n') + sys.lastError());
            return;
        }
        const SvcXMLParam checks;
        // The HTTP result is checked before the content type, and both before parsing. An error
        // page is thus reported as an HTTP error and not as broken XML.
        if (!checks.CheckHTTPResponse(header)) {
            showOK(QStringLiteral("SAP sales document service return with HTTP error."));
            return;
        }
        if (!checks.TestContentType(header, QStringLiteral("text/xml"))) {
            showOK(
                QStringLiteral("SAP sales document service call failed with error: Unexpected content type"));
            return;
        }

        // A reference to the editor's own document, not a copy: SearchSAPData() and later choices
        // in the delivery list read what is loaded here.
        QDomDocument& doc = *XmlDoc();
        bool loaded = false;
        try {
            loaded = XmlReader().loadXML(doc, reply);
        } catch (const KelError& e) {
            // A reply past the reader's bounds is as unreadable as a broken one.
            if (e.number() != XmlReader::InvalidArgument)
                throw;
            // Empties the shared document, so that no later search finds parts of a reply that was
            // turned down.
            doc.clear();
        }
        if (!loaded) {
            showOK(QStringLiteral("SAP sales order service call failed with error: Error in reading XML"));
            return;
        }

        // A reply can carry messages instead of data. They are shown one after the other and the
        // look-up ends with list and boxes unchanged, though the document already holds the new
        // reply.
        const QList<QDomNode> messages = XmlPath::selectNodes(doc, QStringLiteral("/Result/clientMsg"));
        if (!messages.isEmpty()) {
            for (const QDomNode& message : messages)
                showOK(message.toElement().text());
            return;
        }

        cbo_delivery->clear();
        // Overwritten by each usable row, so the last one is looked up: rows 81/10 and 82/20 leave
        // 82 and 20. Rows without an entry text are passed over and do not count.
        QString lastDelivery;
        QString lastItem;
        for (const QDomNode& row : XmlPath::selectNodes(doc, QStringLiteral("/DataSet/inforow"))) {
            const QString delivery = checks.GetXMLNodeValue(row, QStringLiteral("DELIV_NUMB"));
            const QString item = checks.GetXMLNodeValue(row, QStringLiteral("DELIV_ITEM"));
            const QString entry = OrderDataRules::DeliveryEntry(delivery, item);
            if (entry.isEmpty())
                continue;
            cbo_delivery->addItem(entry);
            lastDelivery = delivery;
            lastItem = item;
        }
        // Adding entries chooses none: the text is the delivery the reply's row gives.
        cbo_delivery->setCurrentIndex(-1);
        // Called even when no row gave a delivery, because the reply's ship-to partner can fill
        // the customer boxes by itself.
        SearchSAPData(lastDelivery, lastItem);
    } catch (...) {
        Globals::RaiseGlobalError(objectName() + QStringLiteral(".UpdateSAPData()"));
    }
}

// Fills the boxes from the loaded reply, looking first for the ship-to partner and then for the
// delivery's row. A partner's name and address win, and the row then adds only the delivery and
// shipment numbers. Without a partner the customer data comes from the row too.
void DC_Customer::SearchSAPData(const QString& as_DeliveryNumber, const QString& as_ItemNumber)
{
    try {
        const SvcXMLParam reply;
        const QDomDocument& doc = *XmlDoc();
        const auto value = [&](const QDomNode& node, const char* path) {
            return reply.GetXMLNodeValue(node, QString::fromLatin1(path));
        };

        const QDomNode shipTo =
            XmlPath::selectSingleNode(doc, QStringLiteral("/DataSet/VBPA/row[PARVW='WE']"));
        const bool partner = !shipTo.isNull();
        if (partner) {
            txt_CustName->setText(value(shipTo, "ADRNR/row/NAME1"));
            txt_ShipAdd->setText(value(shipTo, "ADRNR/row/POST_CODE1") + QLatin1Char(' ') +
                                 value(shipTo, "ADRNR/row/CITY1"));
            // Country and post code go in before Reprice(), because the cost engine reads the
            // controls as they stand when it runs.
            setOrderCountry(value(shipTo, "ADRNR/row/COUNTRY"), value(shipTo, "ADRNR/row/POST_CODE1"));
            Reprice();
        }

        const QString path = OrderDataRules::DeliveryPath(as_DeliveryNumber, as_ItemNumber);
        // An empty path is not searched for; it counts as a row that was not found.
        const QDomNode row = path.isEmpty() ? QDomNode() : XmlPath::selectSingleNode(doc, path);
        // The message appears only if neither partner nor row was found. With a partner, the boxes
        // filled above stand and the absent row passes without a word.
        if (row.isNull()) {
            if (!partner)
                MessageBox::show(
                    m_helpers.GetMsgTextEx(5050, Language_Code(), QStringLiteral("#No SAP data found!!!")),
                    MessageBox::vbOKOnly | MessageBox::vbInformation);
            return;
        }
        cbo_delivery->setEditText(value(row, "DELIV_NUMB"));
        txt_VeskShipNb->setText(value(row, "VTTP/row/TKNUM"));
        if (partner)
            return;

        txt_CustName->setText(value(row, "KUNNR_KNA1/row/NAME1"));
        txt_ShipAdd->setText(value(row, "KUNNR_KNA1/row/PSTLZ") + QLatin1Char(' ') +
                             value(row, "KUNNR_KNA1/row/ORT01"));
        setOrderCountry(value(row, "KUNNR_KNA1/row/LAND1"), value(row, "KUNNR_KNA1/row/PSTLZ"));
        Reprice();
    } catch (...) {
        // A step that threw may have left the busy flag set, and the search button would then
        // ignore every later click.
        setBusy(false);
        Globals::RaiseGlobalError(QStringLiteral("SearchSAPData"));
    }
}

// If the country cannot be set, post code and surcharges are left alone. Otherwise the order
// matters: the post codes are refreshed before the match, which picks from the list's entries, and
// the surcharges follow once both values stand.
void DC_Customer::setOrderCountry(const QString& as_Country, const QString& as_PostCode)
{
    if (!SetComboItemValue(cbo_country, as_Country))
        return;
    RefreshZIPInfo(false);
    cbo_postCode->setEditText(FindBestMatchingPostCode(as_PostCode));
    RefreshSurchargeInfo(true);
}

// Copies the entries in list order and leaves the choice to OrderDataRules, which thus works on
// plain texts. The list itself is not changed.
QString DC_Customer::FindBestMatchingPostCode(const QString& as_PostCode) const
{
    QStringList entries;
    entries.reserve(cbo_postCode->count());
    for (int i = 0; i < cbo_postCode->count(); ++i)
        entries << cbo_postCode->itemText(i);
    return OrderDataRules::BestMatchingPostCode(entries, as_PostCode);
}
