/*
 * Sends gdb the requests that read a pause and turns their JSON answers into a snapshot, given out
 * piece by piece through signals. beginSession() must come first, as it loads the Python functions
 * the other requests call. read() then lists the globals once a session, reads the variables, and
 * last the watches. The requests for the value reader go through ask(), which drops an answer when
 * m_generation has moved on, so a late reply cannot write into the snapshot of a newer pause.
 */
#include "debugger/DebugInspector.h"

#include "debugger/mi/GdbChannel.h"
#include "debugger/mi/MiRecord.h"

#include <QFile>
#include <QJsonDocument>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initDebuggerResources() { Q_INIT_RESOURCE(debugger); }

namespace {

// A Python string literal (JSON's is one).
QString pythonString(const QString &text)
{
    // Writes a one-element array and cuts off its brackets: the text a"b gives ["a\"b"], and so
    // "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The reader's answer: the last line of the console text that is a JSON object.
QJsonObject answerOf(const MiRecord &reply)
{
    const QStringList lines = reply.streamText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Searched from the end, so that text printed before the answer is not taken for it. Without
    // any such line the result is an empty object, the same as after an error.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->startsWith(QLatin1Char('{')))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(it->toUtf8());
        if (document.isObject())
            return document.object();
    }
    return {};
}

} // namespace

DebugInspector::DebugInspector(GdbChannel *gdb, QObject *parent) : QObject(parent), m_gdb(gdb)
{
    initDebuggerResources();
}

QString DebugInspector::pendingText() { return tr("(being read)"); }

void DebugInspector::beginSession(const QString &sourceFolder)
{
    // Answers still due to the session before are stale from here on.
    ++m_generation;
    m_tree.beginSession(sourceFolder);
    m_snapshot = {};
    // Loaded while the program and its terminal start.
    m_globalsListed = false;
    loadReader();
}

void DebugInspector::ask(const QString &call, int generation, const std::function<void(const QJsonObject &)> &answer)
{
    // In gdb's C view: its Pascal view crashes on printing array types.
    m_gdb->send("-interpreter-exec console " + MiRecord::quote(QStringLiteral("with language c -- python ") + call),
                [this, generation, answer](const MiRecord &reply) {
                    // A stale reply calls nothing, so a request overtaken by a new pause ends
                    // without its signal.
                    if (current(generation))
                        answer(reply.resultClass == QLatin1String("done") ? answerOf(reply) : QJsonObject());
                });
}

void DebugInspector::loadReader()
{
    QFile script(QStringLiteral(":/debugger/pascal_values.py"));
    if (!script.open(QIODevice::ReadOnly))
        return;
    // One line for the machine interface, and a short one: gdb reads a long
    // command line slowly (the script as hexadecimal text took 44 ms, packed
    // 18 ms). qCompress puts the length in 4 bytes before zlib's data.
    const QByteArray packed = qCompress(script.readAll(), 9).toBase64();
    // Base64 has no quotes or backslashes, so the packed script goes unchanged through both the
    // Python string and the quoting of the command.
    m_gdb->send("-interpreter-exec console "
                + MiRecord::quote(QStringLiteral("python import zlib, base64; "
                                                 "exec(zlib.decompress(base64.b64decode('%1')[4:]).decode())")
                                      .arg(QString::fromLatin1(packed))));
}

void DebugInspector::listGlobals(const std::function<void()> &then)
{
    // The program's and its units' globals (those with debug information),
    // once per session (in the C view: the Pascal view crashes printing their
    // array types).
    m_gdb->send("-gdb-set language c");
    m_gdb->send("-symbol-info-variables", [this, then](const MiRecord &reply) {
        QStringList names;
        for (const MiValue &file : reply.results[u"symbols"][u"debug"].values()) {
            for (const MiValue &symbol : file[u"symbols"].values())
                names << pythonString(symbol.string(u"name"));
        }
        m_gdb->send("-interpreter-exec console "
                    + MiRecord::quote(QStringLiteral("python kv_set_globals([%1])").arg(names.join(u','))));
        // Called once the list is on its way: gdb takes commands in order, so requests sent by
        // `then` find the globals set.
        then();
    });
    // Sent right behind the listing and not from its callback, so that the C view is over before
    // gdb takes any later command.
    m_gdb->send("-gdb-set language auto");
}

void DebugInspector::read(const PausePlace &place, const QList<StackFrame> &stack, const QStringList &watches,
                          bool samePause)
{
    // Makes the answers of the read before stale, also when the same pause is read again.
    const int generation = ++m_generation;
    m_tree.beginPause(samePause);
    m_snapshot = {};
    m_snapshot.place = place;
    m_snapshot.stack = stack;
    for (StackFrame &frame : m_snapshot.stack)
        frame.routine = frame.routine == QLatin1String("main") ? frame.routine : m_tree.names().spell(frame.routine);
    m_watches = watches;
    if (m_globalsListed) {
        readVariables(generation);
        return;
    }
    m_globalsListed = true;
    listGlobals([this, generation] {
        if (current(generation))
            readVariables(generation);
    });
}

void DebugInspector::readVariables(int generation)
{
    const QString call = m_tree.needsEveryVariable() ? QStringLiteral("kv_pause(True)") : QStringLiteral("kv_pause()");
    ask(call, generation, [this, generation](const QJsonObject &answer) {
        if (!answer.contains(u"globals"))
            m_tree.forgetSent();
        const QJsonArray groups = answer[u"groups"].toArray();
        // The first group is the routine at the pause; the ones after it are the routines around
        // it and keep their names.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QJsonObject group = groups.at(i).toObject();
            const QString routine = group[u"routine"].toString();
            QList<DebugVariable> variables = m_tree.variables(group[u"vars"].toArray(), routine);
            if (i == 0)
                m_snapshot.locals = variables;
            else
                m_snapshot.outerLocals.append({m_tree.names().spell(routine), variables});
        }
        m_snapshot.globals = m_tree.variables(answer[u"globals"].toArray(), QString());
        // One placeholder a watch, in order, so that readWatch() can put each answer at its index.
        for (const QString &text : std::as_const(m_watches))
            m_snapshot.watches.append(ValueTree::failed(text, text, pendingText()));
        emit variablesRead(m_snapshot);
        for (int i = 0; i < m_watches.size(); ++i)
            readWatch(i, generation);
        // Without watches there is no last answer to finish on.
        if (m_watches.isEmpty())
            finish(generation);
    });
}

void DebugInspector::readWatch(int index, int generation)
{
    // Each watch is a request of its own (one that fails, or even ends gdb,
    // takes no other with it); all are sent at once, their answers shown as
    // they come.
    const QString text = m_watches.at(index);
    ask(QStringLiteral("kv_watch(%1)").arg(pythonString(text)), generation,
        [this, index, generation, text](const QJsonObject &answer) {
            DebugVariable watch =
                answer.isEmpty() ? ValueTree::failed(text, text, tr("cannot be read")) : m_tree.watch(answer, text);
            m_snapshot.watches[index] = watch;
            emit watchRead(index, watch);
            // gdb answers in the order asked, so the last watch is also the last to come: of
            // three, the one with index 2 finishes the pause.
            if (index + 1 == m_watches.size())
                finish(generation);
        });
}

void DebugInspector::finish(int generation)
{
    if (current(generation))
        emit inspected(m_snapshot);
}

void DebugInspector::readChildren(const DebugVariable &variable)
{
    const QString expression = variable.expression;
    const ValueTree::Place place = m_tree.placeOf(expression);
    // The signal is sent even when there is nothing to read, so whoever asked is not left waiting.
    if (place.root.isEmpty() || !variable.expandable) {
        emit childrenRead(expression, {});
        return;
    }
    const QString call = QStringLiteral("kv_children(%1, %2, %3)")
                             .arg(pythonString(place.root), pythonString(place.path), pythonString(expression));
    // Uses the generation as it is instead of raising it: reading parts must not make the pause's
    // own answers stale, while a later pause makes this one so.
    ask(call, m_generation, [this, expression, place](const QJsonObject &answer) {
        emit childrenRead(expression, m_tree.children(answer[u"children"].toArray(), place));
    });
}

void DebugInspector::readMemory()
{
    ask(QStringLiteral("kv_graph(%1)").arg(kMemoryBoxes), m_generation,
        [this](const QJsonObject &answer) { emit memoryRead(m_tree.memory(answer)); });
}

void DebugInspector::readExpression(const QString &text)
{
    // The same request as a watch, but the result goes out by its own signal and leaves the
    // snapshot's watches alone.
    ask(QStringLiteral("kv_watch(%1)").arg(pythonString(text)), m_generation, [this, text](const QJsonObject &answer) {
        emit expressionRead(answer.isEmpty() ? ValueTree::failed(text, text, tr("cannot be read"))
                                             : m_tree.watch(answer, text));
    });
}
