// What the customer-shipment editor's save asks of its quantity boxes.

#include "shipments/DC_Customer.h"

#include "shared/Globals.h"

#include <QApplication>
#include <QLineEdit>

bool DC_Customer::ValidateFocusedField()
{
    // A box whose leaving was refused holds the focus again, or is about to.
    for (QLineEdit* box : {txt_QuantityWeight, txt_RealQuantity}) {
        if (QApplication::focusWidget() != box && Globals::IsDecimalString(box->text()))
            continue;
        bool cancel = false;
        quantityValidate(box, box == txt_QuantityWeight, cancel);
        if (cancel) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}
