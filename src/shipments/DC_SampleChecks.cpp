// The sample editor's calendar check before an insert, and the workflow item of a confirmed
// overload, which the insert's transaction writes so that a failed save leaves none.

#include "shipments/DC_Sample.h"

#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"

#include <QLineEdit>
#include <QPushButton>

bool DC_Sample::ControlOver()
{
    ::KelDb& db = *KelDb();
    int cursor = 0;
    mb_WorkflowDue = false;
    try {
        cursor = helpers().OpenSQLSafe(QStringLiteral("EXEC DC_WFCustomer ") +
                                       helpers().SqlStr(Value(DC_Code()), 8000) + QStringLiteral(", ") +
                                       helpers().SqlDate(Value(ShippingDay())));
        const QString over = db.First(cursor) && !db.Eof(cursor)
                                 ? db.GetFields(cursor, QStringLiteral("OverDCFrom")).toText()
                                 : QString();
        db.Close(cursor);
        cursor = 0;
        if (over != QLatin1String("Y"))
            return true;
        const QString question = QStringLiteral("Customer Calendar Max quantity exceeded !") + QChar(10) +
                                 QStringLiteral("Confirm ?");
        if (MessageBox::show(question, MessageBox::vbYesNo | MessageBox::vbQuestion,
                             QStringLiteral("Over Load")) == MessageBox::vbNo) {
            ssp_quit->setFocus();
            return false;
        }
        mb_WorkflowDue = true;
        return true;
    } catch (...) {
        if (cursor != 0)
            db.Close(cursor);
        helpers().RaiseError(QStringLiteral("ControlOver"));
    }
}

void DC_Sample::BeforeInsert()
{
    if (!mb_WorkflowDue)
        return;
    mb_WorkflowDue = false;
    // The ship date box reads day, month and year whatever the locale's order.
    helpers().ExecuteSQLSafe(QStringLiteral("EXEC Workflow_DCLoadPlan ") +
                             helpers().SqlStr(Value(DC_Code()), 8000) + QStringLiteral(", ") +
                             helpers().SqlDate(Value(Globals::StringToDate(txt_ShipDate->text()))) +
                             QStringLiteral(", 'Customer', ' Customer. Date : '"));
}
