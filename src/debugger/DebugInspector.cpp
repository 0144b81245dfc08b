#include "debugger/DebugInspector.h"

#include "debugger/mi/GdbChannel.h"
#include "debugger/GdbType.h"
#include "debugger/mi/MiRecord.h"
#include "debugger/PascalExpression.h"
#include "debugger/PascalText.h"

#include <QRegularExpression>

namespace {

bool isAddress(const QString &printed)
{
    static const QRegularExpression address(QStringLiteral("^0x[0-9a-fA-F]+$"));
    return address.match(printed).hasMatch();
}

// A CLI command run with gdb's C view for its duration.
QByteArray inC(const QString &command)
{
    return "-interpreter-exec console " + MiRecord::quote(QStringLiteral("with language c -- ") + command);
}

// The answer of a CLI command without gdb's warnings about the language.
QString consoleAnswer(const MiRecord &reply)
{
    QStringList lines = reply.streamText.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("Warning:")); });
    return lines.join(QLatin1Char('\n')).trimmed();
}

// "type = LONGINT [5]" -> "LONGINT [5]"
QString whatisType(const MiRecord &reply)
{
    const QString text = consoleAnswer(reply);
    return text.startsWith(QLatin1String("type = ")) ? text.mid(7).trimmed() : QString();
}

// A routine's short name: "AREA", or "CREATE" of "TANIMAL__CREATE".
QString shortRoutineName(const QString &routine)
{
    const qsizetype cut = routine.lastIndexOf(QLatin1String("__"));
    return cut < 0 ? routine : routine.mid(cut + 2);
}

} // namespace

DebugInspector::DebugInspector(GdbChannel *gdb, QObject *parent) : QObject(parent), m_gdb(gdb) {}

void DebugInspector::beginSession(const QString &sourceFolder)
{
    ++m_generation;
    m_names.clear();
    m_names.readFolder(sourceFolder);
    m_snapshot = {};
    m_globalTypes.clear();
    m_globalsListed = false;
    m_localTypes.clear();
    m_fieldTypes.clear();
    m_nodes.clear();
    m_previous.clear();
    m_shownNow.clear();
}

void DebugInspector::afterReplies(int generation, const std::function<void()> &then)
{
    // gdb answers in order: the reply to this cheap command comes after all
    // replies to the commands sent before it.
    m_gdb->send("-gdb-show confirm", [this, generation, then](const MiRecord &) {
        if (current(generation))
            then();
    });
}

void DebugInspector::read(const PausePlace &place, const QList<StackFrame> &stack, const QStringList &watches)
{
    const int generation = ++m_generation;
    m_previous.insert(m_shownNow);
    m_shownNow.clear();
    m_nodes.clear();
    m_snapshot = {};
    m_snapshot.place = place;
    m_snapshot.stack = stack;
    for (StackFrame &frame : m_snapshot.stack)
        frame.routine = frame.routine == QLatin1String("main") ? QStringLiteral("main") : m_names.spell(frame.routine);
    const QString routine = place.file + QLatin1Char(':') + place.routine;
    // The types, in gdb's C view: once per routine, and the globals once.
    if (!m_localTypes.contains(routine) && !place.file.isEmpty()) {
        m_gdb->send("-gdb-set language c");
        m_gdb->send("-stack-list-variables --simple-values", [this, routine](const MiRecord &reply) {
            QHash<QString, QString> &types = m_localTypes[routine];
            for (const MiValue &v : reply.results[u"variables"].values())
                types.insert(v.string(u"name"), v.string(u"type"));
        });
        m_gdb->send("-gdb-set language auto");
    }
    if (!m_globalsListed) {
        m_globalsListed = true;
        m_gdb->send("-gdb-set language c");
        m_gdb->send("-symbol-info-variables", [this](const MiRecord &reply) {
            for (const MiValue &file : reply.results[u"symbols"][u"debug"].values()) {
                for (const MiValue &symbol : file[u"symbols"].values())
                    m_globalTypes.append({symbol.string(u"name"), symbol.string(u"type")});
            }
        });
        m_gdb->send("-gdb-set language auto");
    }
    auto locals = std::make_shared<NodeList>();
    if (!place.file.isEmpty()) {
        m_gdb->send("-stack-list-variables --all-values", [this, locals, routine, place](const MiRecord &reply) {
            const MiValue variables = reply.results[u"variables"];
            bool hasResult = false;
            for (const MiValue &v : variables.values())
                hasResult = hasResult || v.string(u"name") == QLatin1String("RESULT");
            const QString own = shortRoutineName(place.routine);
            for (const MiValue &v : variables.values()) {
                const QString name = v.string(u"name");
                // A function's result comes three times: as result, RESULT
                // and the function's own name. One is shown, as Result.
                if (hasResult && (name == QLatin1String("result") || name == own))
                    continue;
                auto node = std::make_shared<Node>();
                node->var.name = name == QLatin1String("RESULT") ? QStringLiteral("Result") : m_names.spell(name);
                node->var.expression = name;
                node->cExpression = name;
                node->cType = m_localTypes.value(routine).value(name);
                node->printed = PrintedValue::parse(v.string(u"value"));
                locals->append(node);
            }
        });
    }
    afterReplies(generation, [this, generation, locals, watches] {
        auto globals = std::make_shared<NodeList>();
        for (const auto &[name, type] : std::as_const(m_globalTypes)) {
            // A local of the same name hides the global (as in Pascal).
            bool hidden = false;
            for (const auto &local : std::as_const(*locals))
                hidden = hidden || local->var.expression.compare(name, Qt::CaseInsensitive) == 0;
            if (hidden)
                continue;
            auto node = std::make_shared<Node>();
            node->var.name = m_names.spell(name);
            node->var.expression = name;
            node->cExpression = name;
            node->cType = type;
            evaluate(node, name);
            globals->append(node);
        }
        afterReplies(generation, [this, generation, locals, globals, watches] {
            // The watches after the variables: their types are known then.
            complete(*locals + *globals, generation, [this, generation, locals, globals, watches] {
                auto watchNodes = std::make_shared<NodeList>();
                const auto typeOfName = [this](const QString &name) { return cTypeOfName(name); };
                const auto fieldOf = [this](const QString &owner, const QString &field) {
                    return fieldType(owner, field);
                };
                for (const QString &text : watches) {
                    auto node = std::make_shared<Node>();
                    node->var.name = text;
                    node->var.expression = gdbExpression(text, typeOfName, fieldOf);
                    // A watch of a plain variable is known as well as the variable.
                    const QString upper = text.trimmed().toUpper();
                    node->cType = cTypeOfName(upper);
                    if (!node->cType.isEmpty())
                        node->cExpression = upper;
                    evaluate(node, node->var.expression);
                    watchNodes->append(node);
                }
                afterReplies(generation, [this, generation, locals, globals, watchNodes] {
                    complete(*watchNodes, generation, [this, locals, globals, watchNodes] {
                        const auto variables = [this](const NodeList &nodes) {
                            QList<DebugVariable> out;
                            for (const auto &node : nodes) {
                                finishVariable(*node);
                                m_nodes.insert(node->var.expression, node);
                                out.append(node->var);
                            }
                            markChanged(out);
                            remember(out);
                            return out;
                        };
                        m_snapshot.locals = variables(*locals);
                        m_snapshot.globals = variables(*globals);
                        m_snapshot.watches = variables(*watchNodes);
                        emit inspected(m_snapshot);
                    });
                });
            });
        });
    });
}

void DebugInspector::evaluate(const std::shared_ptr<Node> &node, const QString &expression)
{
    m_gdb->send("-data-evaluate-expression " + MiRecord::quote(expression), [node](const MiRecord &reply) {
        if (reply.resultClass == QLatin1String("error"))
            node->errorText = reply.results.string(u"msg");
        else
            node->printed = PrintedValue::parse(reply.results.string(u"value"));
    });
}

void DebugInspector::complete(const NodeList &nodes, int generation, const std::function<void()> &then)
{
    // What the printed values leave open: the length of each dynamic array,
    // the target of each pointer (an object's fields, a record's).
    for (const auto &node : nodes) {
        if (!node->errorText.isEmpty() || node->printed.composite || !isAddress(node->printed.text)
            || node->printed.text == QLatin1String("0x0"))
            continue;
        const GdbType type = GdbType::parse(node->cType);
        if (type.shape() == GdbType::Shape::String)
            continue;
        if (type.shape() == GdbType::Shape::DynamicArray) {
            if (node->cExpression.isEmpty())
                continue;
            m_gdb->send(inC(QStringLiteral("output ((long*)(%1))[-1]+1").arg(node->cExpression)),
                        [node](const MiRecord &reply) {
                            bool ok = false;
                            const qint64 length = consoleAnswer(reply).toLongLong(&ok);
                            node->length = ok && reply.resultClass == QLatin1String("done") ? length : -1;
                        });
            continue;
        }
        m_gdb->send("-data-evaluate-expression " + MiRecord::quote(node->var.expression + QLatin1Char('^')),
                    [node](const MiRecord &reply) {
                        node->targetRead = true;
                        node->targetError = reply.resultClass == QLatin1String("error");
                        if (!node->targetError)
                            node->target = PrintedValue::parse(reply.results.string(u"value"));
                    });
    }
    afterReplies(generation, [this, nodes, generation, then] {
        readElements(nodes, generation, kShownElements,
                     [this, nodes, generation, then] { readFieldTypes(nodes, generation, then); });
    });
}

void DebugInspector::readElements(const NodeList &nodes, int generation, int limit, const std::function<void()> &then)
{
    for (const auto &node : nodes) {
        if (node->length <= 0)
            continue;
        const qint64 count = std::min<qint64>(node->length, limit);
        const GdbType element = GdbType::parse(GdbType::parse(node->cType).elementType());
        if (element.isNumber()) {
            // Numbers print alike in both views: all of them in one go.
            m_gdb->send(inC(QStringLiteral("output (*(%1))[0]@%2").arg(node->cExpression).arg(count)),
                        [node](const MiRecord &reply) {
                            if (reply.resultClass == QLatin1String("done"))
                                node->elements = PrintedValue::parse(consoleAnswer(reply));
                        });
            continue;
        }
        // Others one by one, in the Pascal view (gdb has no a@n there).
        node->elements = {};
        node->elements.composite = true;
        node->elements.members.resize(count);
        for (qint64 i = 0; i < count; ++i) {
            PrintedValue::Member &m = node->elements.members[i];
            m.kind = PrintedValue::Member::Kind::Index;
            m.name = QString::number(i);
            m_gdb->send("-data-evaluate-expression "
                            + MiRecord::quote(QStringLiteral("%1^[%2]").arg(node->var.expression).arg(i)),
                        [node, i](const MiRecord &reply) {
                            PrintedValue &value = node->elements.members[i].value;
                            value = reply.resultClass == QLatin1String("done")
                                        ? PrintedValue::parse(reply.results.string(u"value"))
                                        : PrintedValue::parse(QStringLiteral("?"));
                        });
        }
    }
    afterReplies(generation, then);
}

void DebugInspector::readFieldTypes(const NodeList &nodes, int generation, const std::function<void()> &then)
{
    // The fields' types of each record and object type met for the first
    // time (an empty AnsiString field prints as 0x0, as nil does).
    QSet<QString> asked;
    for (const auto &node : nodes) {
        const PrintedValue *value = nullptr;
        QString owner = node->cType;
        QString access = QStringLiteral("(%1).%2");
        if (node->printed.composite && !node->printed.isArray()) {
            value = &node->printed;
        } else if (node->targetRead && node->target.composite) {
            value = &node->target;
            access = QStringLiteral("(%1)->%2");
            const GdbType type = GdbType::parse(owner);
            if (type.shape() == GdbType::Shape::Pointer)
                owner = type.elementType();
        }
        if (!value || owner.isEmpty() || node->cExpression.isEmpty() || m_fieldTypes.contains(owner)
            || asked.contains(owner))
            continue;
        asked.insert(owner);
        for (const PrintedValue::Member &field : value->fields()) {
            m_gdb->send(inC(QStringLiteral("whatis ") + access.arg(node->cExpression, field.name)),
                        [this, owner, name = field.name](const MiRecord &reply) {
                            m_fieldTypes[owner].insert(name, whatisType(reply));
                        });
        }
    }
    afterReplies(generation, then);
}

void DebugInspector::finishVariable(Node &node)
{
    DebugVariable &v = node.var;
    const GdbType type = GdbType::parse(node.cType);
    v.type = type.pascalName(m_names, &node.printed);
    if (!node.errorText.isEmpty()) {
        v.value = node.errorText;
        v.error = true;
        return;
    }
    const auto fields = [this](const QString &owner, const QString &field) { return fieldType(owner, field); };
    if (type.shape() == GdbType::Shape::DynamicArray) {
        if (node.printed.text == QLatin1String("0x0")) {
            v.value = QStringLiteral("()");
            v.type += QStringLiteral(", empty");
        } else if (node.length >= 0) {
            v.value = pascalValue(node.elements, node.cType, m_names, fields);
            if (node.length > kShownElements)
                v.value.insert(v.value.size() - 1, QStringLiteral(", ..."));
            v.type += QStringLiteral(", length %1").arg(node.length);
            v.expandable = node.length > 0;
        } else {
            v.value = pascalScalar(node.printed.text, type.shape(), m_names);
        }
        return;
    }
    if (node.targetRead && !node.targetError) {
        // An object shows its fields; a pointer its address, its target as its part.
        const bool object = type.shape() != GdbType::Shape::Pointer && node.target.composite;
        v.value = object ? pascalValue(node.target, node.cType, m_names, fields)
                         : pascalScalar(node.printed.text, type.shape(), m_names);
        v.expandable = true;
        return;
    }
    v.value = pascalValue(node.printed, node.cType, m_names, fields);
    v.expandable = node.printed.composite && !node.printed.members.isEmpty();
}

DebugInspector::NodeList DebugInspector::childrenOf(const Node &parent) const
{
    NodeList children;
    const GdbType type = GdbType::parse(parent.cType);
    const auto child = [&](const QString &name, const QString &expression, const QString &cExpression,
                           const QString &cType) {
        auto node = std::make_shared<Node>();
        node->var.name = name;
        node->var.expression = expression;
        node->cExpression = parent.cExpression.isEmpty() ? QString() : cExpression;
        node->cType = cType;
        children.append(node);
        return node;
    };
    const QString &e = parent.var.expression;
    const QString &c = parent.cExpression;
    if (type.shape() == GdbType::Shape::DynamicArray) {
        for (const PrintedValue::Member &m : parent.elements.members) {
            child(QStringLiteral("[%1]").arg(m.name), QStringLiteral("%1^[%2]").arg(e, m.name),
                  QStringLiteral("(*(%1))[%2]").arg(c, m.name), type.elementType())
                ->printed = m.value;
        }
    } else if (parent.targetRead && parent.target.composite) {
        const QString owner = type.shape() == GdbType::Shape::Pointer ? type.elementType() : parent.cType;
        // An object's fields are reached as Pascal writes them (Pet.Name);
        // a typed pointer's target with ^ (P^.Name).
        const QString through = type.shape() == GdbType::Shape::Pointer ? QStringLiteral("^.") : QStringLiteral(".");
        for (const PrintedValue::Member &m : parent.target.fields()) {
            child(m_names.spell(m.name), e + through + m.name, QStringLiteral("(%1)->%2").arg(c, m.name),
                  fieldType(owner, m.name))
                ->printed = m.value;
        }
    } else if (parent.targetRead) {
        child(m_names.spell(parent.var.name) + QLatin1Char('^'), e + QLatin1Char('^'), QStringLiteral("*(%1)").arg(c),
              type.elementType())
            ->printed = parent.target;
    } else if (parent.printed.isArray()) {
        qsizetype position = 0;
        for (const PrintedValue::Member &m : parent.printed.members) {
            // gdb's element limit ends the last element shown with "...".
            PrintedValue value = m.value;
            const bool cut = !value.composite && value.text.endsWith(QLatin1String("..."));
            if (cut)
                value.text.chop(3);
            const QString index = m.kind == PrintedValue::Member::Kind::Index ? m.name : QString::number(position);
            // The C view counts from 0 whatever the bounds are.
            child(QStringLiteral("[%1]").arg(m_names.spellAll(index)), QStringLiteral("%1[%2]").arg(e, index),
                  QStringLiteral("(%1)[%2]").arg(c).arg(position), type.elementType())
                ->printed = value;
            ++position;
            if (cut)
                break;
        }
    } else if (parent.printed.composite) {
        for (const PrintedValue::Member &m : parent.printed.fields()) {
            child(m_names.spell(m.name), e + QLatin1Char('.') + m.name, QStringLiteral("(%1).%2").arg(c, m.name),
                  fieldType(parent.cType, m.name))
                ->printed = m.value;
        }
    }
    return children;
}

void DebugInspector::readChildren(const DebugVariable &variable)
{
    const std::shared_ptr<Node> parent = m_nodes.value(variable.expression);
    const QString expression = variable.expression;
    if (!parent || !parent->var.expandable) {
        emit childrenRead(expression, {});
        return;
    }
    const int generation = m_generation;
    const auto deliver = [this, parent, expression, generation] {
        const NodeList children = childrenOf(*parent);
        complete(children, generation, [this, children, expression] {
            QList<DebugVariable> out;
            for (const auto &node : children) {
                finishVariable(*node);
                m_nodes.insert(node->var.expression, node);
                out.append(node->var);
            }
            markChanged(out);
            remember(out);
            emit childrenRead(expression, out);
        });
    };
    // A long dynamic array: more of its elements than its value showed.
    if (GdbType::parse(parent->cType).shape() == GdbType::Shape::DynamicArray && parent->length > kShownElements) {
        readElements({parent}, generation, kExpandedElements, deliver);
        return;
    }
    deliver();
}

void DebugInspector::markChanged(QList<DebugVariable> &variables)
{
    for (DebugVariable &v : variables) {
        const auto before = m_previous.constFind(v.expression);
        v.changed = before != m_previous.cend() && *before != v.value;
    }
}

void DebugInspector::remember(const QList<DebugVariable> &variables)
{
    for (const DebugVariable &v : variables)
        m_shownNow.insert(v.expression, v.value);
}

QString DebugInspector::fieldType(const QString &owner, const QString &field) const
{
    return m_fieldTypes.value(owner).value(field.toUpper());
}

QString DebugInspector::cTypeOfName(const QString &upperName) const
{
    const QString routine = m_snapshot.place.file + QLatin1Char(':') + m_snapshot.place.routine;
    const QHash<QString, QString> locals = m_localTypes.value(routine);
    if (const auto found = locals.constFind(upperName); found != locals.cend())
        return *found;
    for (const auto &[name, type] : m_globalTypes) {
        if (name == upperName)
            return type;
    }
    return {};
}
