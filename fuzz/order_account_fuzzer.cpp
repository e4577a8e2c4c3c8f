// Reads any text as the order-data account file. A text that gives an account gives it again when
// the account is written back as a file of two lines (ended by CR LF, so a value may end in a CR);
// a refusal always says why and holds no value.

#include "shared/OrderDataAccount.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const OrderDataAccount& account)
{
    std::fprintf(stderr, "FAULT: %s\n  user: [%s]\n  password: [%s]\n  reason: [%s]\n", what,
                 account.user().toUtf8().constData(), account.password().toUtf8().constData(),
                 account.reason().toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const OrderDataAccount account = OrderDataAccount::parse(text);
    switch (account.state()) {
    case OrderDataAccount::State::None:
        if (!account.user().isEmpty() || !account.password().isEmpty() || !account.reason().isEmpty())
            fault("no account but values", account);
        break;
    case OrderDataAccount::State::Refused:
        if (account.reason().isEmpty() || !account.user().isEmpty() || !account.password().isEmpty())
            fault("a refusal without a reason or with values", account);
        break;
    case OrderDataAccount::State::Read: {
        if (account.user().isEmpty() || account.user().contains(QLatin1Char('\n')) ||
            account.password().contains(QLatin1Char('\n')))
            fault("an account of more than a line each", account);
        const QByteArray written =
            "User=" + account.user().toUtf8() + "\r\nPassword=" + account.password().toUtf8() + "\r\n";
        const OrderDataAccount back = OrderDataAccount::parse(written);
        if (back.state() != OrderDataAccount::State::Read || back.user() != account.user() ||
            back.password() != account.password())
            fault("the account written back reads otherwise", back);
        break;
    }
    }
    return 0;
}
