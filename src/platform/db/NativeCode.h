#pragma once

// The server's native error codes as KelDb's error lists and LastErrorCode report them. The
// classic API keeps plain integers; these are their names, one each.
namespace NativeCode {

// The connection is lost, was never made, or the server does not answer.
inline constexpr int ConnectionLost = 11;
// The server names no data folder.
inline constexpr int DataFolderMissing = 17;
// A statement the engine cannot read, or cannot read whole.
inline constexpr int SyntaxError = 102;
// A parameter no value is given for.
inline constexpr int UndeclaredVariable = 137;
inline constexpr int UnknownFunction = 195;
// A procedure called with too few arguments.
inline constexpr int MissingArgument = 201;
inline constexpr int UnknownColumn = 207;
inline constexpr int UnknownTable = 208;
// A foreign key, unique, check or not-null constraint refused the change.
inline constexpr int ConstraintConflict = 547;
// Chosen as the victim of a deadlock.
inline constexpr int Deadlock = 1205;
// A lock was not granted in time.
inline constexpr int LockTimeout = 1222;
inline constexpr int UnknownProcedure = 2812;
// COMMIT or ROLLBACK with no transaction open.
inline constexpr int NoTransaction = 3903;
// The database cannot be opened.
inline constexpr int DatabaseMissing = 4060;
// A procedure called with too many arguments.
inline constexpr int TooManyArguments = 8144;
inline constexpr int LoginFailed = 18456;
// Any other failure, with the engine's text.
inline constexpr int OtherFailure = 50000;
// Engine failures outside the server's numbers: this plus the engine's own code.
inline constexpr int EngineBase = 100000;

} // namespace NativeCode
