#pragma once
// Error codes of the mail code. The SMTP client reports failures as one "last error" number,
// shown to the user in the status line when connecting fails. Socket failures carry the errno
// value of the failing call; the mail code's own failures use the errno values below, chosen
// for their meaning:
//
//   kMailErrInvalidData      EBADMSG     a recipient list entry is malformed, or an address
//                                        holds a line break
//   kMailErrBadCommand       EPROTO      the server answered a command with another code
//                                        than the expected one, or refused QUIT
//   kMailErrInvalidArgument  EINVAL      the host name could not be resolved, or the port
//                                        is out of range
//   kMailErrWrongReply       EPROTOTYPE  a reply carried another code than the expected one
//   kMailErrTimedOut         ETIMEDOUT   the server sent nothing within the time-out
//   kMailErrClosed           ECONNRESET  the server closed the connection in mid-reply
//   kMailErrNotConnected     ENOTCONN    a command was asked for without a connection
//   kMailErrReplyTooLong     EMSGSIZE    a reply grew past kMaxReplySize without ending
//
// A connection that is not made within the time-out fails with ETIMEDOUT as well.
#include <cerrno>
#include <cstddef>

namespace tolvane {

inline constexpr int kMailErrInvalidData = EBADMSG;
inline constexpr int kMailErrBadCommand = EPROTO;
inline constexpr int kMailErrInvalidArgument = EINVAL;
inline constexpr int kMailErrWrongReply = EPROTOTYPE;
inline constexpr int kMailErrTimedOut = ETIMEDOUT;
inline constexpr int kMailErrClosed = ECONNRESET;
inline constexpr int kMailErrNotConnected = ENOTCONN;
inline constexpr int kMailErrReplyTooLong = EMSGSIZE;

// No server reply comes near this: lines are at most 512 bytes, and even a long multi-line
// EHLO answer takes a few kilobytes. A server sending more without ending its reply is
// broken or hostile, and reading stops there.
inline constexpr size_t kMaxReplySize = 64 * 1024;

} // namespace tolvane
