#pragma once

#include "debugger/mi/MiValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One line of gdb's machine-interface output, read.
//   [token]^class,results        Result (done, running, error, exit, connected)
//   [token]*class,results        ExecAsync (stopped, running)
//   [token]+class,results        StatusAsync
//   [token]=class,results        NotifyAsync (thread-group-started, breakpoint-modified, ...)
//   ~"text"  @"text"  &"text"    ConsoleStream, TargetStream, LogStream
//   (gdb)                        Prompt
class MiRecord {
public:
    enum class Type { Result, ExecAsync, StatusAsync, NotifyAsync, ConsoleStream, TargetStream, LogStream, Prompt };

    Type type = Type::Prompt;
    // The token the command was sent with; -1 when the line has none.
    qint64 token = -1;
    // "done", "stopped", "thread-group-started", ...
    QString resultClass;
    // The results after the class, as a tuple (name=value,...).
    MiValue results = MiValue::tuple();
    // The text of a stream record, unquoted (GdbChannel puts a command's
    // console text into its result record here).
    QString streamText;

    // Reads a line (without its line end); nothing when it is not machine-
    // interface output (a stray line of the program's, a broken line).
    static std::optional<MiRecord> parse(const QByteArray &line);

    // A text as a C string the machine interface reads as one argument.
    static QByteArray quote(const QString &text);
};
