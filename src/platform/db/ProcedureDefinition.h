#pragma once

#include "platform/value/Value.h"

#include <QStringList>
#include <optional>

// A stored procedure as kept in the database: a header naming it and its parameters, then
// statements that use the parameters as bound @names. The source format:
//
//   CREATE PROCEDURE Q_log_ins @ucode, @logtype, @msg, @app = NULL AS
//   INSERT INTO Q_Log (...) VALUES (@ucode, @logtype, @msg, @app);
//
// A parameter with "= literal" may be left out of a call. A type word after a parameter name is
// allowed; a date type (datetime, smalldatetime, date) takes an empty text as Null, any other
// type word changes nothing. The statements are separated by ";".
struct ProcedureDefinition
{
    struct Parameter
    {
        QString name; // with its "@"
        std::optional<Value> defaultValue;
        // The type word after the name as written ("int", "datetime"); empty when there is none.
        QString type;

        bool takesDate() const;
        // The value bound for an argument: Null for an empty or blank text given to a date
        // parameter (the screens send '' for an empty date box), else the argument itself.
        Value bound(const Value& argument) const;
    };

    QString name;
    std::vector<Parameter> parameters;
    // Statements as the engine runs them, in order.
    QStringList statements;

    static std::optional<ProcedureDefinition> parse(const QString& source, QString* error = nullptr);
    // Index of a parameter by name without regard to case (with or without "@"), -1 when none.
    int parameterIndex(const QString& name) const;
    // Fewest arguments a call may pass.
    int requiredCount() const;
};
