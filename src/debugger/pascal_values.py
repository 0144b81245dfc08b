# Korvane's reader of a paused Free Pascal program's values, run inside gdb.
#
# gdb 13 crashes on variable objects of Pascal arrays and on printing array
# types in its Pascal view, and its Pascal printing cuts strings at #0, shows
# Currency scaled, a dynamic array as an address and a Text variable as ().
# So values are read here from the types and the memory, in gdb's C view,
# and written as Pascal writes them; Korvane gets one JSON line per request:
#   node = {"n": name, "e": expression, "p": path, "t": type, "v": value,
#           "x": expandable, "k": kind}
# Names are as gdb gives them (upper case); Korvane spells them as the
# sources do.
import gdb
import json
import re

KV_SHOWN = 100       # elements of an array written in its value
KV_EXPANDED = 1000   # elements of an array listed when it is opened
KV_TEXT = 2000       # characters of a value's text
KV_STRING = 10000    # characters of a string read
STRING_TYPES = ("ANSISTRING", "UNICODESTRING", "WIDESTRING", "UTF8STRING", "RAWBYTESTRING")
FILE_MODES = {0xD7B0: "closed", 0xD7B1: "open for reading", 0xD7B2: "open for writing",
              0xD7B3: "open for reading and writing", 0xD7B4: "open for appending"}
kv_global_names = []


class KvError(Exception):
    pass


def kv_names_of(t):
    """The typedef names of a type, outermost first."""
    names = []
    while t.code == gdb.TYPE_CODE_TYPEDEF:
        if t.name:
            names.append(t.name)
        t = t.target()
    if t.name:
        names.append(t.name)
    return names


def kv_string_kind(t):
    for name in kv_names_of(t):
        if name.upper() in STRING_TYPES:
            return "wide" if name.upper() in ("UNICODESTRING", "WIDESTRING") else "ansi"
    return None


def kv_is_class(target):
    s = target.strip_typedefs()
    if s.code != gdb.TYPE_CODE_STRUCT:
        return False
    for f in s.fields():
        if f.is_base_class or (f.name or "").startswith("_vptr"):
            return True
    return False


def kv_is_file(s):
    return s.code == gdb.TYPE_CODE_STRUCT and len(s.fields()) == 0 and s.sizeof >= 592


def kv_char(code):
    if code == 39:
        return "''''"
    if 32 <= code < 127 or code > 159:
        return "'" + chr(code) + "'"
    return "#%d" % code


def kv_quote(text):
    """A string as Pascal writes it: 'a'#0'b', '' when empty."""
    if text == "":
        return "''"
    out = []
    quoted = False
    for c in text:
        code = ord(c)
        if 32 <= code < 127 or code > 159:
            if not quoted:
                out.append("'")
                quoted = True
            out.append("''" if c == "'" else c)
        else:
            if quoted:
                out.append("'")
                quoted = False
            out.append("#%d" % code)
    if quoted:
        out.append("'")
    return "".join(out)


def kv_memory(address, size):
    return bytes(gdb.selected_inferior().read_memory(address, size))


def kv_sizeint(address):
    return int.from_bytes(kv_memory(address, 8), "little", signed=True)


def kv_string(value, kind):
    address = int(value.cast(gdb.lookup_type("long")))
    if address == 0:
        return ""
    length = max(0, kv_sizeint(address - 8))
    if kind == "wide":
        data = kv_memory(address, min(length, KV_STRING) * 2)
        return data.decode("utf-16-le", errors="replace")
    return kv_memory(address, min(length, KV_STRING)).decode("utf-8", errors="replace")


def kv_address(value):
    return int(value.cast(gdb.lookup_type("long"))) & 0xFFFFFFFFFFFFFFFF


def kv_target(pointer):
    """What a pointer (or a class reference) points to."""
    return pointer.cast(pointer.type.strip_typedefs()).dereference()


def kv_struct_fields(value):
    out = []
    for f in value.type.strip_typedefs().fields():
        if f.is_base_class:
            out.extend(kv_struct_fields(value.cast(f.type)))
        elif f.name and not f.name.startswith("_vptr"):
            out.append((f.name, value[f.name]))
    return out


def kv_at(address, t):
    return gdb.Value(address).cast(t.pointer()).dereference()


def kv_bounds(s):
    """A static array's index range and, for an enumeration index, its names."""
    low, high = s.range()
    names = None
    try:
        index = s.fields()[0].type
        if index.code == gdb.TYPE_CODE_RANGE:
            index = index.target()
        index = index.strip_typedefs()
        if index.code == gdb.TYPE_CODE_ENUM:
            names = {f.enumval: f.name for f in index.fields()}
        elif index.code == gdb.TYPE_CODE_CHAR:
            names = {i: kv_char(i) for i in range(low, high + 1)}
    except (RuntimeError, TypeError, IndexError):
        pass
    return low, high, names


def kv_index_text(i, names):
    return names.get(i, str(i)) if names else str(i)


SIMPLE_KINDS = {gdb.TYPE_CODE_SET: "set", gdb.TYPE_CODE_BOOL: "boolean", gdb.TYPE_CODE_CHAR: "char",
                gdb.TYPE_CODE_ENUM: "enum", gdb.TYPE_CODE_FLT: "real"}


class Shape:
    """What a type is, as Pascal sees it."""

    def __init__(self, t, open_high=None):
        self.t = t
        self.s = t.strip_typedefs()
        s = self.s
        self.kind = "other"
        self.element = None
        self.string = kv_string_kind(t)
        if self.string:
            self.kind = "string"
        elif s.code == gdb.TYPE_CODE_PTR:
            target = s.target()
            ts = target.strip_typedefs()
            if ts.code == gdb.TYPE_CODE_ARRAY:
                self.kind = "dynarray"
                self.element = ts.target()
            elif kv_is_class(target):
                self.kind = "object"
            else:
                self.kind = "pointer"
                self.element = target
        elif s.code == gdb.TYPE_CODE_ARRAY:
            self.element = s.target()
            if open_high is not None:
                self.kind = "openarray"
                self.high = open_high
            else:
                self.kind = "array"
        elif s.code == gdb.TYPE_CODE_STRUCT:
            names = [f.name for f in s.fields()]
            if names == ["length", "st"]:
                self.kind = "shortstring"
            elif kv_is_file(s):
                self.kind = "file"
            else:
                self.kind = "record"
        elif s.code in SIMPLE_KINDS:
            self.kind = SIMPLE_KINDS[s.code]
        elif s.code == gdb.TYPE_CODE_INT:
            names = [n.upper() for n in kv_names_of(t)]
            self.kind = "currency" if "CURRENCY" in names else "char" if "CHAR" in names else "integer"

    def name(self, value=None):
        named = kv_names_of(self.t)
        if named and self.kind not in ("array", "openarray"):
            name = named[0]
            return "ShortString" if name == "ShortString" else name
        if self.kind == "dynarray":
            return "array of " + Shape(self.element).name()
        if self.kind == "openarray":
            return "array of " + Shape(self.element).name()
        if self.kind == "array":
            dims = []
            s = self.s
            while True:
                low, high, names = kv_bounds(s)
                dims.append(kv_index_text(low, names) + ".." + kv_index_text(high, names))
                inner = s.target()
                if inner.code != gdb.TYPE_CODE_TYPEDEF and not inner.name \
                        and inner.strip_typedefs().code == gdb.TYPE_CODE_ARRAY:
                    s = inner.strip_typedefs()
                    continue
                return "array[%s] of %s" % (", ".join(dims), Shape(inner).name())
        if self.kind == "pointer":
            return "^" + Shape(self.element).name()
        if self.kind == "file":
            return "Text" if self.s.sizeof == 888 else "file"
        if self.kind == "set":
            text = value if isinstance(value, str) else ""
            if "'" in text or "#" in text:
                return "set of Char"
            if re.search(r"\d", text):
                return "set of Byte"
            return "set"
        if self.kind == "real":
            return {4: "Single", 8: "Double", 10: "Extended", 16: "Extended"}.get(self.s.sizeof, "Real")
        return self.s.name or "?"


class Node:
    """One value read: its text and, when asked, its parts."""

    def __init__(self, name, expression, path, value, shape):
        self.name = name
        self.expression = expression
        self.path = path
        self.value = value
        self.shape = shape

    def length(self):
        if self.shape.kind == "dynarray":
            address = kv_address(self.value)
            return 0 if address == 0 else kv_sizeint(address - 8) + 1
        if self.shape.kind == "openarray":
            return self.shape.high + 1
        if self.shape.kind == "array":
            low, high, _ = kv_bounds(self.shape.s)
            return high - low + 1
        return 0

    def elements(self, limit):
        """(index text, path step, expression step, value) of the first elements."""
        shape = self.shape
        out = []
        count = min(self.length(), limit)
        element = shape.element
        if shape.kind == "dynarray":
            base = kv_address(self.value)
            for i in range(count):
                out.append((str(i), "[%d]" % i, "[%d]" % i, kv_at(base + i * element.sizeof, element)))
        elif shape.kind in ("array", "openarray"):
            if shape.kind == "array":
                low, _, names = kv_bounds(shape.s)
            else:
                low, names = 0, None
            base = kv_address(self.value.address) if self.value.address is not None else None
            for i in range(count):
                index = kv_index_text(low + i, names)
                if base is None:
                    item = self.value[low + i]
                else:
                    item = kv_at(base + i * element.sizeof, element)
                out.append((index, "[%d]" % i, "[" + index + "]", item))
        return out

    def fields(self):
        """(name, value) of a record's or object's fields, base classes first."""
        value = self.value
        if self.shape.kind == "object":
            if kv_address(value) == 0:
                return []
            value = kv_target(value)
        return kv_struct_fields(value)

    def child(self, name, path_step, expression_step, value, open_high=None):
        return Node(name, self.expression + expression_step, self.path + path_step, value,
                    Shape(value.type, open_high))

    def children(self, limit=KV_EXPANDED):
        kind = self.shape.kind
        if kind in ("dynarray", "array", "openarray"):
            return [self.child("[" + index + "]", path, expression, value)
                    for index, path, expression, value in self.elements(limit)]
        if kind in ("record", "object"):
            return [self.child(name, "." + name, "." + name, value) for name, value in self.fields()]
        if kind == "pointer" and kv_address(self.value) != 0:
            return [self.child(self.name + "^", "^", "^", kv_target(self.value))]
        return []

    def text(self, depth=0):
        """The value as Pascal writes it."""
        kind = self.shape.kind
        v = self.value
        if kind == "string":
            return kv_quote(kv_string(v, self.shape.string))
        if kind == "shortstring":
            length = int(v["length"])
            st = v["st"]
            data = kv_memory(kv_address(st.address), length) if length else b""
            return kv_quote(data.decode("utf-8", errors="replace"))
        if kind == "integer":
            return str(int(v))
        if kind == "currency":
            scaled = int(v)
            sign = "-" if scaled < 0 else ""
            whole, part = divmod(abs(scaled), 10000)
            return sign + str(whole) + (("." + ("%04d" % part).rstrip("0")) if part else "")
        if kind == "char":
            code = int(v)
            return kv_char(code & (0xFF if self.shape.s.sizeof == 1 else 0xFFFF))
        if kind == "boolean":
            return "True" if int(v) != 0 else "False"
        if kind == "enum":
            return v.format_string()
        if kind == "real":
            return v.format_string()
        if kind == "set":
            return kv_pascal_text(v)
        if kind == "file":
            address = kv_address(v.address)
            mode = int.from_bytes(kv_memory(address + 4, 4), "little")
            name = kv_memory(address + 112, 512).decode("utf-16-le", errors="replace").split("\0")[0]
            return "%s, %s" % (kv_quote(name), FILE_MODES.get(mode, "not assigned"))
        if kind == "object":
            if kv_address(v) == 0:
                return "nil"
            if depth > 2:
                return "(...)"
            return self.record_text(depth)
        if kind == "pointer":
            address = kv_address(v)
            return "nil" if address == 0 else "$%X" % address
        if kind == "dynarray" and kv_address(v) == 0:
            return "()"
        if kind in ("dynarray", "array", "openarray"):
            # Nested deeper than a learner reads at a glance: opened on demand.
            if depth > (2 if kind == "dynarray" else 3):
                return "(...)"
            items = self.elements(KV_SHOWN)
            parts = []
            written = 0
            for index, path, expression, value in items:
                parts.append(self.child("", path, expression, value).text(depth + 1))
                written += len(parts[-1]) + 2
                # No more than a value's text shows (a large nested array stays quick).
                if written > KV_TEXT:
                    break
            if self.length() > len(parts):
                parts.append("...")
            return "(" + ", ".join(parts) + ")"
        if kind == "record":
            if depth > 3:
                return "(...)"
            return self.record_text(depth)
        return kv_pascal_text(v)

    def record_text(self, depth):
        parts = []
        written = 0
        for name, value in self.fields():
            parts.append(name + ": " + self.child(name, "." + name, "." + name, value).text(depth + 1))
            written += len(parts[-1]) + 2
            if written > KV_TEXT:
                parts.append("...")
                break
        return "(" + "; ".join(parts) + ")"

    def expandable(self):
        kind = self.shape.kind
        if kind in ("dynarray", "array", "openarray"):
            return self.length() > 0
        if kind == "record":
            return len(self.fields()) > 0
        if kind in ("object", "pointer"):
            return kv_address(self.value) != 0
        return False

    def json(self):
        try:
            value = self.text()
            if len(value) > KV_TEXT:
                value = value[:KV_TEXT] + "..."
            out = {"n": self.name, "e": self.expression, "p": self.path, "v": value,
                   "x": self.expandable(), "k": self.shape.kind}
            out["t"] = self.shape.name(value)
            if self.shape.kind in ("dynarray", "openarray") and kv_address(self.value) != 0:
                out["len"] = self.length()
            return out
        except (gdb.error, gdb.MemoryError, RuntimeError, ValueError, OverflowError) as e:
            return {"n": self.name, "e": self.expression, "p": self.path, "v": kv_message(e), "err": True,
                    "t": "", "x": False, "k": "error"}


def kv_pascal_text(value):
    """gdb's own Pascal printing (for sets, which its C view cannot print)."""
    gdb.execute("set language pascal", to_string=True)
    try:
        return value.format_string()
    finally:
        gdb.execute("set language c", to_string=True)


def kv_message(error):
    text = str(error)
    return text if text else "cannot be read"


# --- frames and variables -------------------------------------------------

def kv_frame(level):
    frame = gdb.newest_frame()
    for _ in range(level):
        frame = frame.older()
        if frame is None:
            raise KvError("no such frame")
    return frame


def kv_symbols(frame):
    """The arguments and locals of a frame's routine, in declaration order."""
    block = frame.block()
    out = []
    seen = set()
    while block is not None:
        for symbol in block:
            if (symbol.is_argument or symbol.is_variable) and symbol.name not in seen:
                seen.add(symbol.name)
                out.append(symbol)
        if block.function is not None:
            break
        block = block.superblock
    args = [s for s in out if s.is_argument]
    return args + [s for s in out if not s.is_argument]


def kv_parent(frame):
    """The frame of the routine a nested routine is declared in (its parentfp)."""
    try:
        parentfp = kv_address(frame.read_var("parentfp"))
    except ValueError:
        return None
    older = frame.older()
    while older is not None:
        if kv_address(older.read_register("rbp")) == parentfp:
            return older
        older = older.older()
    return None


def kv_level(frame):
    level = 0
    f = gdb.newest_frame()
    while f is not None and f != frame:
        f = f.older()
        level += 1
    return level


def kv_routine_nodes(frame, level):
    """(root, node or error text) of a frame's variables as a learner declared them."""
    symbols = kv_symbols(frame)
    names = {s.name for s in symbols}
    function = frame.function()
    own = function.name.split("__")[-1] if function else ""
    has_result = "RESULT" in names or "result" in names
    out = []
    for symbol in symbols:
        name = symbol.name
        # Made by the compiler: the parent frame of a nested routine, the
        # high bound of an open-array parameter.
        if name == "parentfp" or (name.startswith("high") and name[4:] in names):
            continue
        # A function's result: once, as Result.
        if has_result and name in (own, "result") and "RESULT" in names:
            continue
        if has_result and name == own and "RESULT" not in names:
            continue
        shown = "Self" if name == "this" else "Result" if name in ("result", "RESULT") else name
        root = "L%d:%s" % (level, name)
        try:
            open_high = None
            if symbol.type.strip_typedefs().code == gdb.TYPE_CODE_ARRAY and ("high" + name) in names:
                open_high = int(frame.read_var("high" + name))
            value = frame.read_var(symbol)
            out.append((root, shown, Node(shown, shown, "", value, Shape(value.type, open_high))))
        except (gdb.error, ValueError, RuntimeError) as e:
            out.append((root, shown, kv_message(e)))
    return out


def kv_error_json(name, text):
    return {"n": name, "e": name, "p": "", "v": text, "err": True, "t": "", "x": False, "k": "error"}


def kv_visible():
    """The variables a pause shows: [(routine, [(root, name, node)])] and the globals' [(root, name, node)]."""
    groups = []
    frame = gdb.selected_frame()
    hidden = set()
    while frame is not None:
        level = kv_level(frame)
        function = frame.function()
        routine = function.name if function else frame.name()
        if routine == "main":
            break
        nodes = [n for n in kv_routine_nodes(frame, level) if n[1].upper() not in hidden]
        hidden.update(n[1].upper() for n in nodes)
        groups.append((routine, nodes))
        frame = kv_parent(frame)
    globals_ = []
    for name in kv_global_names:
        if name.upper() in hidden:
            continue
        try:
            symbol = gdb.lookup_static_symbol(name) or gdb.lookup_global_symbol(name)
            if symbol is None:
                raise KvError("No symbol \"%s\" in current context." % name)
            value = symbol.value()
            globals_.append(("G:" + name, name, Node(name, name, "", value, Shape(value.type))))
        except (gdb.error, KvError, ValueError, RuntimeError) as e:
            globals_.append(("G:" + name, name, kv_message(e)))
    return groups, globals_


# What each variable was at the last pause, as sent: gdb writes its output
# slowly (0.4 ms a kilobyte), so a variable that has not changed is sent as
# {"r": root, "s": 1} and Korvane keeps the one it has.
kv_sent = {}


def kv_json_list(entries, routine, full):
    out = []
    for root, name, node in entries:
        item = node.json() if isinstance(node, Node) else kv_error_json(name, node)
        item["r"] = root
        key = root + "@" + routine
        text = json.dumps(item, sort_keys=True)
        if not full and kv_sent.get(key) == text:
            out.append({"r": root, "s": 1})
        else:
            kv_sent[key] = text
            out.append(item)
    return out


def kv_pause(full=False):
    """The variables of a pause: the routine's, its outer routines', the globals
    (all of them when `full`, else those that changed since the last pause)."""
    if full:
        kv_sent.clear()
    groups, globals_ = kv_visible()
    print(json.dumps({"groups": [{"routine": r, "vars": kv_json_list(n, r, full)} for r, n in groups],
                      "globals": kv_json_list(globals_, "", full)}, separators=(",", ":")))


def kv_set_globals(names):
    global kv_global_names
    kv_global_names = names


# --- parts of a value -------------------------------------------------------

PATH_STEP = re.compile(r"\[(\d+)\]|\.(\w+)|\^")


def kv_root(root):
    """(node) of a root: L<level>:<name>, G:<name>, W:<watch text>."""
    kind, _, rest = root.partition(":")
    if kind.startswith("L"):
        level = int(kind[1:])
        frame = kv_frame(level)
        symbols = {s.name: s for s in kv_symbols(frame)}
        open_high = None
        if ("high" + rest) in symbols:
            open_high = int(frame.read_var("high" + rest))
        value = frame.read_var(rest)
        shown = "Self" if rest == "this" else rest
        return Node(shown, shown, "", value, Shape(value.type, open_high))
    if kind == "G":
        symbol = gdb.lookup_static_symbol(rest) or gdb.lookup_global_symbol(rest)
        value = symbol.value()
        return Node(rest, rest, "", value, Shape(value.type))
    if kind == "W":
        node = kv_watch_node(rest)
        if not isinstance(node, Node):
            raise KvError("the watch has no parts")
        node.path = ""
        return node
    raise KvError("unknown root")


def kv_walk(node, path):
    for m in PATH_STEP.finditer(path):
        found = None
        step = m.group(0)
        for child in node.children(KV_EXPANDED):
            if child.path.endswith(step) and child.path == node.path + step:
                found = child
                break
        if found is None:
            raise KvError("the value has changed shape")
        node = found
    return node


def kv_children(root, path, expression):
    try:
        node = kv_walk(kv_root(root), path)
        node.expression = expression
        print(json.dumps({"children": [c.json() for c in node.children()]}))
    except (gdb.error, KvError, ValueError, RuntimeError) as e:
        print(json.dumps({"error": kv_message(e)}))


# --- watches: Pascal expressions worked out here ----------------------------
#
# A watch is never handed to gdb's Pascal parser (it refuses length(s) and
# s[1] on a ShortString, takes `long` for a C keyword, counts AnsiString
# characters from 0 and crashes on some indexes in methods): it is read
# here, its names looked up as Pascal looks them up, its built-ins computed
# from the values read.

class Computed:
    """A value worked out from others: kind is integer, real, boolean, char,
    string, enum, set or nil."""

    def __init__(self, kind, value, names=None, type_name=None):
        self.kind = kind
        self.value = value
        self.names = names or {}
        self.type_name = type_name

    def text(self):
        if self.kind == "integer":
            return str(self.value)
        if self.kind == "real":
            value = float(self.value)
            return str(int(value)) if value.is_integer() and abs(value) < 1e15 else repr(value)
        if self.kind == "boolean":
            return "True" if self.value else "False"
        if self.kind == "char":
            return kv_char(self.value)
        if self.kind == "string":
            return kv_quote(self.value)
        if self.kind == "enum":
            return self.names.get(self.value, str(self.value))
        if self.kind == "set":
            return "[" + ", ".join(self.element_text(o) for o in sorted(self.value)) + "]"
        if self.kind == "nil":
            return "nil"
        if self.kind == "pointer":
            return "nil" if self.value == 0 else "$%X" % self.value
        return str(self.value)

    def element_text(self, ordinal):
        if self.names.get("char"):
            return kv_char(ordinal)
        return self.names.get(ordinal, str(ordinal))

    def type_text(self):
        if self.type_name:
            return self.type_name
        return {"integer": "Int64", "real": "Double", "boolean": "Boolean", "char": "Char",
                "string": "AnsiString", "set": "set", "nil": "Pointer", "pointer": "Pointer"}.get(self.kind, "")

    def json(self, name):
        return {"n": name, "e": name, "p": "", "v": self.text(), "t": self.type_text(), "x": False,
                "k": self.kind}


class WatchError(Exception):
    """A watch that cannot be worked out, in the learner's words: its text
    with %1, %2... (translated by the window) and what fills them."""

    def __init__(self, template, *args):
        self.template = template
        self.args_text = [str(a) for a in args]
        # One pass: an argument may hold a % of its own (a binary number).
        text = re.sub(r"%(\d)", lambda m: self.args_text[int(m.group(1)) - 1], template)
        super().__init__(text)


TOKEN = re.compile(r"\s*(?:(\$[0-9A-Fa-f]+|%[01]+|&[0-7]+|\d+\.\d+(?:[eE][-+]?\d+)?|\d+[eE][-+]?\d+|\d+)"
                   r"|((?:'(?:[^']|'')*'|#\d+|#\$[0-9A-Fa-f]+)+)|([A-Za-z_]\w*)|(<=|>=|<>|\.\.|[-+*/=<>()\[\],.^@]))")
KEYWORDS = {"DIV", "MOD", "AND", "OR", "XOR", "NOT", "IN", "SHL", "SHR", "NIL", "TRUE", "FALSE"}


def kv_tokens(text):
    tokens = []
    pos = 0
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise WatchError("Korvane cannot read the watch from \"%1\" on", text[pos:].strip())
        pos = m.end()
        number, string, word, symbol = m.groups()
        if number is not None:
            tokens.append(("number", number))
        elif string is not None:
            tokens.append(("string", kv_unquote(string)))
        elif word is not None:
            upper = word.upper()
            tokens.append(("keyword" if upper in KEYWORDS else "name", upper if upper in KEYWORDS else word))
        else:
            tokens.append(("symbol", symbol))
    tokens.append(("end", ""))
    return tokens


def kv_unquote(text):
    out = []
    for m in re.finditer(r"'((?:[^']|'')*)'|#\$([0-9A-Fa-f]+)|#(\d+)", text):
        if m.group(1) is not None:
            out.append(m.group(1).replace("''", "'"))
        elif m.group(2) is not None:
            out.append(chr(int(m.group(2), 16)))
        else:
            out.append(chr(int(m.group(3))))
    return "".join(out)


def kv_number(text):
    if text.startswith("$"):
        return Computed("integer", int(text[1:], 16))
    if text.startswith("%"):
        return Computed("integer", int(text[1:], 2))
    if text.startswith("&"):
        return Computed("integer", int(text[1:], 8))
    if re.match(r"^\d+$", text):
        return Computed("integer", int(text))
    return Computed("real", float(text))


def kv_enum_names(t):
    s = t.strip_typedefs()
    return {f.enumval: f.name for f in s.fields()} if s.code == gdb.TYPE_CODE_ENUM else {}


def kv_set_value(node):
    """A set read from memory: the ordinals of its elements."""
    v = node.value
    size = v.type.strip_typedefs().sizeof
    data = kv_memory(kv_address(v.address), size)
    ordinals = {i for i in range(size * 8) if data[i // 8] & (1 << (i % 8))}
    names = {}
    text = node.text()
    if "'" in text or "#" in text:
        names = {"char": True}
    else:
        first = re.search(r"[A-Za-z_]\w*", text)
        if first:
            try:
                names = kv_enum_names(gdb.parse_and_eval(first.group(0)).type)
            except gdb.error:
                names = {}
    return Computed("set", frozenset(ordinals), names, node.shape.name(text))


def kv_scalar(value):
    """A node or computed value as a Computed one, for working with it."""
    if isinstance(value, Computed):
        return value
    kind = value.shape.kind
    v = value.value
    if kind == "integer":
        return Computed("integer", int(v))
    if kind == "currency":
        return Computed("real", int(v) / 10000.0)
    if kind == "real":
        return Computed("real", float(v))
    if kind == "boolean":
        return Computed("boolean", int(v) != 0)
    if kind == "char":
        return Computed("char", int(v) & (0xFF if value.shape.s.sizeof == 1 else 0xFFFF))
    if kind == "enum":
        return Computed("enum", int(v), kv_enum_names(v.type), value.shape.name())
    if kind == "string":
        return Computed("string", kv_string(v, value.shape.string))
    if kind == "shortstring":
        return Computed("string", kv_unquote(value.text()) if value.text() != "''" else "")
    if kind == "set":
        return kv_set_value(value)
    if kind in ("pointer", "object", "dynarray"):
        return Computed("pointer", kv_address(v))
    raise WatchError("%1 cannot be computed with (it is %2)", value.name, value.shape.name())


def kv_ordinal(c):
    if c.kind in ("integer", "char", "enum"):
        return c.value
    if c.kind == "boolean":
        return 1 if c.value else 0
    raise WatchError("%1 is not an ordinal value", c.text())


class WatchReader:
    def __init__(self, text):
        self.text = text
        self.tokens = kv_tokens(text)
        self.pos = 0
        self.frame = gdb.selected_frame()

    def peek(self, offset=0):
        return self.tokens[min(self.pos + offset, len(self.tokens) - 1)]

    def take(self):
        token = self.peek()
        self.pos += 1
        return token

    def expect(self, symbol):
        kind, text = self.take()
        if text != symbol:
            raise WatchError("a %1 is missing in the watch", symbol)

    def read(self):
        value = self.expression()
        if self.peek()[0] != "end":
            raise WatchError("Korvane cannot read the watch from \"%1\" on", self.peek()[1])
        return value

    # expression := simple [relation simple]
    def expression(self):
        left = self.simple()
        kind, text = self.peek()
        if text in ("=", "<>", "<", "<=", ">", ">=") or (kind == "keyword" and text == "IN"):
            self.take()
            right = self.simple()
            return kv_relation(text, kv_scalar(left), kv_scalar(right))
        return left

    def simple(self):
        sign = None
        if self.peek()[1] in ("+", "-") and self.peek()[0] == "symbol":
            sign = self.take()[1]
        left = self.term()
        if sign == "-":
            left = kv_arithmetic("-", Computed("integer", 0), kv_scalar(left))
        while self.peek()[1] in ("+", "-", "OR", "XOR"):
            op = self.take()[1]
            left = kv_arithmetic(op, kv_scalar(left), kv_scalar(self.term()))
        return left

    def term(self):
        left = self.factor()
        while self.peek()[1] in ("*", "/", "DIV", "MOD", "AND", "SHL", "SHR"):
            op = self.take()[1]
            left = kv_arithmetic(op, kv_scalar(left), kv_scalar(self.factor()))
        return left

    def factor(self):
        kind, text = self.peek()
        if kind == "number":
            self.take()
            return kv_number(text)
        if kind == "string":
            self.take()
            return Computed("char", ord(text)) if len(text) == 1 else Computed("string", text)
        if kind == "keyword" and text == "NOT":
            self.take()
            c = kv_scalar(self.factor())
            if c.kind == "boolean":
                return Computed("boolean", not c.value)
            if c.kind == "integer":
                return Computed("integer", ~c.value)
            raise WatchError("not needs a Boolean or an integer")
        if kind == "keyword" and text in ("TRUE", "FALSE"):
            self.take()
            return Computed("boolean", text == "TRUE")
        if kind == "keyword" and text == "NIL":
            self.take()
            return Computed("nil", 0)
        if text == "(":
            self.take()
            value = self.expression()
            self.expect(")")
            return self.designator_steps(value, "(" + ")")
        if text == "[":
            return self.set_constructor()
        if kind == "name":
            if self.peek(1)[1] == "(" and text.upper() in BUILT_INS:
                return self.built_in()
            return self.designator()
        if not text:
            raise WatchError("the watch ends before it is complete")
        raise WatchError("Korvane cannot read the watch from \"%1\" on", text)

    def set_constructor(self):
        self.expect("[")
        ordinals = set()
        names = {}
        type_name = None
        while self.peek()[1] != "]":
            first = kv_scalar(self.expression())
            last = first
            if self.peek()[1] == "..":
                self.take()
                last = kv_scalar(self.expression())
            for o in range(kv_ordinal(first), kv_ordinal(last) + 1):
                ordinals.add(o)
            if first.kind == "char":
                names = {"char": True}
            elif first.kind == "enum":
                names = first.names
                type_name = "set of " + (first.type_name or "")
            if self.peek()[1] == ",":
                self.take()
            elif self.peek()[1] != "]":
                raise WatchError("a ] is missing in the watch")
        self.expect("]")
        return Computed("set", frozenset(ordinals), names, type_name)

    def built_in(self):
        name = self.take()[1]
        self.expect("(")
        args = [self.expression()]
        while self.peek()[1] == ",":
            self.take()
            args.append(self.expression())
        self.expect(")")
        return BUILT_INS[name.upper()](name, args)

    # designator := name { .field | [index, ...] | ^ }
    def designator(self):
        name = self.take()[1]
        node = kv_lookup(self.frame, name)
        return self.designator_steps(node, name)

    def designator_steps(self, node, written):
        while True:
            text = self.peek()[1]
            if text == "." and self.peek(1)[0] == "name":
                self.take()
                field = self.take()[1]
                node = kv_field(node, field)
            elif text == "[":
                self.take()
                while True:
                    node = kv_index(node, kv_scalar(self.expression()))
                    if self.peek()[1] != ",":
                        break
                    self.take()
                self.expect("]")
            elif text == "^":
                self.take()
                node = kv_dereference(node)
            else:
                return node


def kv_lookup(frame, name):
    """A name as Pascal finds it: the routine's own, its outer routines',
    Self's fields, then the program's and its units' globals."""
    upper = name.upper()
    level = kv_level(frame)
    f = frame
    self_node = None
    seen = []  # the names in reach, for a guess at a misspelt one
    while f is not None:
        symbols = kv_symbols(f)
        for symbol in symbols:
            sname = symbol.name
            seen.append(sname)
            key = "SELF" if sname == "this" else "RESULT" if sname in ("result", "RESULT") else sname.upper()
            if key == upper and sname != "parentfp":
                names = {s.name for s in symbols}
                open_high = int(f.read_var("high" + sname)) if ("high" + sname) in names else None
                value = f.read_var(symbol)
                return Node(name, name, "", value, Shape(value.type, open_high))
            if sname == "this" and self_node is None:
                value = f.read_var(symbol)
                self_node = Node("Self", "Self", "", value, Shape(value.type))
        # A function's own name stands for its result.
        function = f.function()
        if function and function.name.split("__")[-1].upper() == upper:
            for symbol in symbols:
                if symbol.name in ("RESULT", "result"):
                    value = f.read_var(symbol)
                    return Node(name, name, "", value, Shape(value.type))
        if self_node is not None:
            for fname, value in self_node.fields():
                if fname.upper() == upper:
                    return Node(name, name, "", value, Shape(value.type))
        f = kv_parent(f)
    for gname in kv_global_names:
        if gname.upper() == upper:
            symbol = gdb.lookup_static_symbol(gname) or gdb.lookup_global_symbol(gname)
            if symbol is not None:
                value = symbol.value()
                return Node(name, name, "", value, Shape(value.type))
    try:
        # An enumeration's value or a constant.
        value = gdb.parse_and_eval(upper)
        if value.type.strip_typedefs().code == gdb.TYPE_CODE_ENUM:
            return Computed("enum", int(value), kv_enum_names(value.type), Shape(value.type).name())
    except gdb.error:
        pass
    near = kv_nearest_name(name, [n for n in seen + kv_global_names if n != "parentfp" and not n.startswith("high")])
    if near:
        raise WatchError("there is no variable called %1 here: did you mean %2?", name, near)
    raise WatchError("there is no variable called %1 here", name)


def kv_edit_distance(a, b, cap):
    """Damerau's distance (a swap of two neighbours is one edit), capped as F9's guess is."""
    a, b = a.lower(), b.lower()
    if abs(len(a) - len(b)) > cap:
        return cap + 1
    d = [[i + j if i * j == 0 else 0 for j in range(len(b) + 1)] for i in range(len(a) + 1)]
    for i in range(1, len(a) + 1):
        for j in range(1, len(b) + 1):
            v = min(d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1]))
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                v = min(v, d[i - 2][j - 2] + 1)
            d[i][j] = v
    return min(d[len(a)][len(b)], cap + 1)


def kv_nearest_name(name, candidates):
    """The name in reach nearest to a misspelt one, as F9 guesses (none for one or two letters)."""
    if len(name) <= 2:
        return None
    cap = 1 if len(name) <= 4 else 2
    best, best_distance = None, cap + 1
    for candidate in candidates:
        if candidate.upper() == name.upper():
            continue
        distance = kv_edit_distance(name, candidate, cap)
        if distance < best_distance:
            best, best_distance = candidate, distance
    return best


def kv_need_node(value, what):
    if not isinstance(value, Node):
        raise WatchError("%1 needs a variable", what)
    return value


def kv_field(value, field):
    node = kv_need_node(value, "." + field)
    if node.shape.kind == "object" and kv_address(node.value) == 0:
        raise WatchError("%1 is nil: it has no fields", node.name)
    if node.shape.kind == "pointer":
        raise WatchError("%1 is a pointer: write %2^.%3", node.name, node.name, field)
    if node.shape.kind not in ("record", "object"):
        raise WatchError("%1 has no fields", node.name)
    for name, v in node.fields():
        if name.upper() == field.upper():
            return Node(node.name + "." + field, node.expression + "." + field, node.path + "." + name, v,
                        Shape(v.type))
    raise WatchError("%1 has no field called %2", node.name, field)


def kv_index(value, index):
    node = kv_need_node(value, "[ ]")
    kind = node.shape.kind
    i = kv_ordinal(index)
    written = "%s[%s]" % (node.name, index.text())  # the part's name in messages
    if kind in ("string", "shortstring"):
        text = kv_scalar(node).value
        # Pascal counts a string's characters from 1 (s[0] of a ShortString is its length).
        if kind == "shortstring" and i == 0:
            return Computed("char", len(text))
        if i < 1 or i > len(text):
            raise WatchError("index %1 is outside 1..%2 of %3", i, len(text), node.name)
        return Computed("char", ord(text[i - 1]))
    if kind == "dynarray":
        if i < 0 or i >= node.length():
            raise WatchError("index %1 is outside 0..%2 of %3", i, node.length() - 1, node.name)
        for child in node.children(i + 1)[i:]:
            child.name = written
            return child
    if kind in ("array", "openarray"):
        low = kv_bounds(node.shape.s)[0] if kind == "array" else 0
        count = node.length()
        if i < low or i >= low + count:
            raise WatchError("index %1 is outside %2..%3 of %4", index.text(), low, low + count - 1, node.name)
        child = node.children(i - low + 1)[i - low]
        child.name = written
        return child
    if kind == "pointer":
        raise WatchError("%1 is a pointer: write %2^[...]", node.name, node.name)
    raise WatchError("%1 cannot be indexed", node.name)


def kv_dereference(value):
    node = kv_need_node(value, "^")
    if node.shape.kind != "pointer":
        raise WatchError("%1 is not a pointer", node.name)
    if kv_address(node.value) == 0:
        raise WatchError("%1 is nil: it points nowhere", node.name)
    target = kv_target(node.value)
    return Node(node.name + "^", node.expression + "^", node.path + "^", target, Shape(target.type))


def kv_relation(op, a, b):
    if op == "IN":
        if b.kind != "set":
            raise WatchError("in needs a set on its right")
        return Computed("boolean", kv_ordinal(a) in b.value)
    if a.kind == "set" and b.kind == "set":
        results = {"=": a.value == b.value, "<>": a.value != b.value, "<=": a.value <= b.value,
                   ">=": a.value >= b.value}
        if op not in results:
            raise WatchError("sets are compared with =, <>, <= and >=")
        return Computed("boolean", results[op])
    x, y = kv_comparable(a), kv_comparable(b)
    try:
        result = {"=": x == y, "<>": x != y, "<": x < y, "<=": x <= y, ">": x > y, ">=": x >= y}[op]
    except TypeError:
        raise WatchError("%1 and %2 cannot be compared", a.text(), b.text())
    return Computed("boolean", result)


def kv_comparable(c):
    if c.kind in ("string", "char"):
        return c.value if c.kind == "string" else chr(c.value)
    if c.kind in ("nil", "pointer"):
        return ("pointer", c.value)
    if c.kind == "boolean":
        return 1 if c.value else 0
    return c.value


def kv_arithmetic(op, a, b):
    if a.kind == "set" and b.kind == "set" and op in ("+", "-", "*"):
        value = {"+": a.value | b.value, "-": a.value - b.value, "*": a.value & b.value}[op]
        return Computed("set", value, a.names or b.names, a.type_name or b.type_name)
    if op == "+" and a.kind in ("string", "char") and b.kind in ("string", "char"):
        x = a.value if a.kind == "string" else chr(a.value)
        y = b.value if b.kind == "string" else chr(b.value)
        return Computed("string", x + y)
    if op in ("AND", "OR", "XOR") and a.kind == "boolean" and b.kind == "boolean":
        return Computed("boolean", {"AND": a.value and b.value, "OR": a.value or b.value,
                                    "XOR": a.value != b.value}[op])
    if a.kind not in ("integer", "real") or b.kind not in ("integer", "real"):
        raise WatchError("%1 cannot be worked out with %2 and %3", op.lower(), a.text(), b.text())
    x, y = a.value, b.value
    if op in ("DIV", "MOD", "AND", "OR", "XOR", "SHL", "SHR"):
        if a.kind != "integer" or b.kind != "integer":
            raise WatchError("%1 needs whole numbers", op.lower())
        if op in ("DIV", "MOD") and y == 0:
            raise WatchError("division by zero")
        if op == "DIV":
            q = abs(x) // abs(y)
            return Computed("integer", q if (x >= 0) == (y >= 0) else -q)
        if op == "MOD":
            r = abs(x) % abs(y)
            return Computed("integer", r if x >= 0 else -r)
        return Computed("integer", {"AND": x & y, "OR": x | y, "XOR": x ^ y, "SHL": x << y, "SHR": x >> y}[op])
    if op == "/":
        if y == 0:
            raise WatchError("division by zero")
        return Computed("real", x / y)
    result = {"+": x + y, "-": x - y, "*": x * y}[op]
    return Computed("real" if "real" in (a.kind, b.kind) else "integer", result)


def kv_one(name, args):
    if len(args) != 1:
        raise WatchError("%1 takes one value", name)
    return args[0]


def kv_length(name, args):
    value = kv_one(name, args)
    if isinstance(value, Node) and value.shape.kind in ("dynarray", "array", "openarray"):
        return Computed("integer", value.length())
    c = kv_scalar(value)
    if c.kind == "string":
        return Computed("integer", len(c.value))
    if c.kind == "char":
        return Computed("integer", 1)
    raise WatchError("length needs a string or an array")


def kv_bound(name, args, high):
    value = kv_one(name, args)
    if isinstance(value, Node):
        kind = value.shape.kind
        if kind == "array":
            low, top, names = kv_bounds(value.shape.s)
            bound = top if high else low
            if names and not names.get("char") and isinstance(next(iter(names.values())), str) \
                    and not names[bound].startswith("'"):
                element = value.shape.s.fields()[0].type
                if element.code == gdb.TYPE_CODE_RANGE:
                    element = element.target()
                return Computed("enum", bound, names, Shape(element).name())
            return Computed("integer", bound)
        if kind in ("dynarray", "openarray"):
            return Computed("integer", value.length() - 1 if high else 0)
        if kind == "shortstring":
            return Computed("integer", value.value["st"].type.strip_typedefs().range()[1] + 1 if high else 0)
        if kind == "string":
            return Computed("integer", len(kv_scalar(value).value) if high else 1)
        if kind in ("integer", "char", "enum", "boolean"):
            s = value.shape.s
            if kind == "boolean":
                return Computed("boolean", high)
            if kind == "enum":
                names = kv_enum_names(value.value.type)
                return Computed("enum", max(names) if high else min(names), names, value.shape.name())
            if kind == "char":
                return Computed("char", (0xFF if s.sizeof == 1 else 0xFFFF) if high else 0)
            bits = s.sizeof * 8
            if getattr(s, "is_signed", True):
                return Computed("integer", (1 << (bits - 1)) - 1 if high else -(1 << (bits - 1)))
            return Computed("integer", (1 << bits) - 1 if high else 0)
    raise WatchError("%1 needs an array, a string or an ordinal variable", name.lower())


def kv_ord(name, args):
    c = kv_scalar(kv_one(name, args))
    return Computed("integer", kv_ordinal(c))


def kv_chr(name, args):
    c = kv_scalar(kv_one(name, args))
    if c.kind != "integer":
        raise WatchError("chr needs a whole number")
    return Computed("char", c.value & 0xFF)


def kv_step(name, args, delta):
    c = kv_scalar(kv_one(name, args))
    value = kv_ordinal(c) + delta
    if c.kind == "enum" and value not in c.names:
        if delta > 0:
            raise WatchError("%1 has no successor", c.text())
        raise WatchError("%1 has no predecessor", c.text())
    if c.kind == "boolean":
        return Computed("boolean", value != 0)
    return Computed(c.kind, value, c.names, c.type_name)


def kv_sizeof(name, args):
    value = kv_one(name, args)
    if isinstance(value, Node):
        return Computed("integer", value.value.type.sizeof)
    raise WatchError("sizeof needs a variable")


def kv_abs(name, args):
    c = kv_scalar(kv_one(name, args))
    if c.kind not in ("integer", "real"):
        raise WatchError("abs needs a number")
    return Computed(c.kind, abs(c.value))


def kv_odd(name, args):
    c = kv_scalar(kv_one(name, args))
    if c.kind != "integer":
        raise WatchError("odd needs a whole number")
    return Computed("boolean", c.value % 2 != 0)


def kv_upcase(name, args):
    c = kv_scalar(kv_one(name, args))
    if c.kind == "char":
        return Computed("char", ord(chr(c.value).upper()) if c.value < 128 else c.value)
    if c.kind == "string":
        return Computed("string", "".join(ch.upper() if ord(ch) < 128 else ch for ch in c.value))
    raise WatchError("upcase needs a character or a string")


BUILT_INS = {
    "LENGTH": kv_length,
    "HIGH": lambda name, args: kv_bound(name, args, True),
    "LOW": lambda name, args: kv_bound(name, args, False),
    "ORD": kv_ord,
    "CHR": kv_chr,
    "SUCC": lambda name, args: kv_step(name, args, 1),
    "PRED": lambda name, args: kv_step(name, args, -1),
    "SIZEOF": kv_sizeof,
    "ABS": kv_abs,
    "ODD": kv_odd,
    "UPCASE": kv_upcase,
}


def kv_watch_node(text):
    value = WatchReader(text).read()
    return value


def kv_watch(text):
    """One watch: its value as a node (with its parts) or an error in plain words."""
    try:
        value = kv_watch_node(text)
        if isinstance(value, Node):
            value.path = ""
            value.name = text
            value.expression = text
            out = value.json()
        else:
            out = value.json(text)
        out["r"] = "W:" + text
        out["p"] = ""
        print(json.dumps(out))
    except WatchError as e:
        print(json.dumps({"n": text, "e": text, "p": "", "v": str(e), "err": True, "t": "", "x": False,
                          "k": "error", "why": e.template, "args": e.args_text}))
    except (gdb.error, gdb.MemoryError, RuntimeError, ValueError, KvError, OverflowError, KeyError,
            IndexError, TypeError) as e:
        print(json.dumps({"n": text, "e": text, "p": "", "v": "cannot be read: %s" % kv_message(e),
                          "err": True, "t": "", "x": False, "k": "error"}))


# --- the memory a program's pointers reach, as boxes and arrows ---------------

def kv_points(node):
    """Whether a value is a pointer or a class reference (drawn as an arrow)."""
    return node.shape.kind in ("object", "pointer")


class Graph:
    def __init__(self, limit):
        self.limit = limit
        self.boxes = {}
        self.order = []
        self.queue = []
        self.more = 0

    def box(self, key, title, expression, parts):
        """The id of the box for `key` (made once); None past the limit."""
        if key in self.boxes:
            return key
        if len(self.order) >= self.limit:
            self.more += 1
            return None
        self.boxes[key] = {"id": key, "t": title, "e": expression, "f": []}
        self.order.append(key)
        self.queue.append((key, parts))
        return key

    def target(self, node):
        """The box a pointer's or reference's target is drawn as (None for nil)."""
        address = kv_address(node.value)
        if address == 0:
            return None
        if node.shape.kind == "object":
            value = kv_target(node.value)
            return self.box("%X" % address, node.shape.name(), node.expression,
                            lambda: kv_struct_fields(value))
        target = kv_target(node.value)
        shape = Shape(target.type)
        expression = node.expression + "^"
        if shape.kind == "record":
            parts = lambda: kv_struct_fields(target)
        else:
            parts = lambda: [("value", target)]
        return self.box("%X" % address, shape.name(), expression, parts)

    def fields(self, key, parts, expression):
        out = []
        for name, value in parts():
            child = Node(name, expression + ("." + name if not name.startswith("[") else name), "", value,
                         Shape(value.type))
            field = {"n": name}
            if kv_points(child):
                to = self.target(child)
                if to is None and kv_address(value) == 0:
                    field["nil"] = True
                elif to is None:
                    field["v"] = "..."
                else:
                    field["to"] = to
            else:
                # Whole (a change far into it still marks the box); the view shortens it.
                field["v"] = child.text()[:KV_TEXT]
            out.append(field)
        self.boxes[key]["f"] = out

    def run(self):
        while self.queue:
            key, parts = self.queue.pop(0)
            self.fields(key, parts, self.boxes[key]["e"])


def kv_holds_pointers(node):
    kind = node.shape.kind
    if kind in ("array", "dynarray", "openarray"):
        element = Shape(node.shape.element)
        return element.kind in ("object", "pointer")
    if kind == "record":
        return any(Shape(v.type).kind in ("object", "pointer") for _, v in node.fields())
    return False


def kv_graph(limit):
    """What the pause's pointers reach: boxes (records, objects, targets) with
    their fields, arrows from pointer fields, nil marks; each box once."""
    try:
        groups, globals_ = kv_visible()
        graph = Graph(limit)
        roots = []
        for _, name, node in [e for _, entries in groups for e in entries] + globals_:
            if not isinstance(node, Node):
                continue
            if kv_points(node):
                to = graph.target(node)
                root = {"n": name}
                if to is not None:
                    root["to"] = to
                elif kv_address(node.value) == 0:
                    root["nil"] = True
                roots.append(root)
            elif kv_holds_pointers(node):
                # An array of pointers, a record with pointer fields: a box of its own.
                if node.shape.kind == "record":
                    parts = node.fields
                else:
                    parts = lambda node=node: [("[" + index + "]", value)
                                               for index, _, _, value in node.elements(KV_SHOWN)]
                to = graph.box("var:" + name, name, name, parts)
                roots.append({"n": name, "to": to} if to else {"n": name})
        graph.run()
        print(json.dumps({"roots": roots, "boxes": [graph.boxes[k] for k in graph.order], "more": graph.more}))
    except (gdb.error, gdb.MemoryError, RuntimeError, ValueError, KvError) as e:
        print(json.dumps({"error": kv_message(e)}))
