-- What the server engine needs before the schema: the case-insensitive text type that columns
-- declared COLLATE NOCASE become, the flag type of BIT columns, and the functions of the dialect
-- that the statements and procedures call (the embedded engine registers its own).

CREATE EXTENSION IF NOT EXISTS citext;

-- A BIT column: 0 or 1, compared with numbers; read back as a flag.
CREATE DOMAIN kel_bit AS smallint;

-- The local date and time of the statement, with milliseconds (the session runs in local time).
CREATE FUNCTION getdate() RETURNS timestamp(3) LANGUAGE sql STABLE
    AS 'SELECT statement_timestamp()::timestamp(3)';

CREATE FUNCTION year(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE
    AS 'SELECT EXTRACT(YEAR FROM d)::integer';
CREATE FUNCTION month(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE
    AS 'SELECT EXTRACT(MONTH FROM d)::integer';
CREATE FUNCTION day(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE
    AS 'SELECT EXTRACT(DAY FROM d)::integer';

-- Length in characters without the trailing blanks.
CREATE FUNCTION len(s text) RETURNS integer LANGUAGE sql IMMUTABLE
    AS 'SELECT length(rtrim(s, '' ''))';

-- The login of the session. As the embedded engine's function it has no rule of its own for
-- comparing: against a column declared COLLATE NOCASE it compares without regard to case.
CREATE FUNCTION suser_sname() RETURNS citext LANGUAGE sql STABLE
    AS 'SELECT session_user::citext';

-- Fails the statement with a native code and a text; the engine reads the code from the detail.
CREATE FUNCTION raise_error(code integer, message text) RETURNS integer LANGUAGE plpgsql VOLATILE
    AS 'BEGIN RAISE EXCEPTION USING MESSAGE = message, DETAIL = ''kel native code '' || code; END';
