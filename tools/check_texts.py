#!/usr/bin/env python3
"""Checks the language files against the texts the code asks for.

Every catalogue request in src/ is a call Text("Section", "Key", "Default") with three string
literals (adjacent literals may be split over lines). The check fails when:
  - a Text(...) call with three arguments does not pass three string literals;
  - a requested (section, key) is missing from Languages/English.lng or Languages/French.lng;
  - English.lng's text differs from the default the code passes, where the code passes one
    default only for that (section, key);
  - the two files do not hold the same (section, key) set, or a file repeats a section or a key
    (the reader only ever sees the first);
  - a file value would not come back as written (blanks around it, enclosing quotes).
When ../shared/texts.tsv exists beside the repository, English.lng must also hold its
(section, key) pairs with its English defaults.

Names compare as the reader compares them: ASCII letters without regard to case.
Usage: check_texts.py [repository root]
"""
import csv
import os
import re
import sys


def fold(name):
    return name.translate(bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz",
                                          b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"))


# --- C++ source scanning -------------------------------------------------------------------

TOKENS = re.compile(rb'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)


def strip_comments(text):
    """Blanks out comments, keeping string and character literals and line numbers."""
    def blank(match):
        token = match.group(0)
        if token.startswith((b"//", b"/*")):
            return bytes(b if b == 0x0A else 0x20 for b in token)
        return token
    return TOKENS.sub(blank, text)


ESCAPES = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"0": b"\0", b"\\": b"\\", b'"': b'"',
           b"'": b"'", b"?": b"?", b"a": b"\a", b"b": b"\b", b"f": b"\f", b"v": b"\v"}


def literal_bytes(argument):
    """The bytes of an argument made only of adjacent "..." literals, else None."""
    value = bytearray()
    i, n = 0, len(argument)
    seen = False
    while i < n:
        if argument[i:i + 1].isspace():
            i += 1
            continue
        if argument[i:i + 1] != b'"':
            return None
        seen = True
        i += 1
        while i < n and argument[i:i + 1] != b'"':
            if argument[i:i + 1] == b"\\":
                e = argument[i + 1:i + 2]
                if e == b"x":
                    m = re.match(rb"[0-9A-Fa-f]+", argument[i + 2:])
                    value.append(int(m.group(0), 16) & 0xFF)
                    i += 2 + len(m.group(0))
                    continue
                m = re.match(rb"[0-7]{1,3}", argument[i + 1:])
                if m:
                    value.append(int(m.group(0), 8) & 0xFF)
                    i += 1 + len(m.group(0))
                    continue
                value += ESCAPES.get(e, e)
                i += 2
            else:
                value += argument[i:i + 1]
                i += 1
        i += 1
    return bytes(value) if seen else None


def split_arguments(text, start):
    """Arguments of the call whose '(' is at start, and the index after ')'; None if unclosed."""
    depth, i, n = 0, start, len(text)
    args, begin = [], start + 1
    while i < n:
        c = text[i:i + 1]
        if c in (b'"', b"'"):
            j = i + 1
            while j < n and text[j:j + 1] != c:
                j += 2 if text[j:j + 1] == b"\\" else 1
            i = j + 1
            continue
        if c in b"([{":
            depth += 1
        elif c in b")]}":
            depth -= 1
            if depth == 0:
                args.append(text[begin:i])
                return args, i + 1
        elif c == b"," and depth == 1:
            args.append(text[begin:i])
            begin = i + 1
        i += 1
    return None, n


CALL = re.compile(rb"\bText\s*\(")


def is_call(text, at):
    """False for declarations and definitions (a type or a scope before the name)."""
    before = text[:at].rstrip()
    if before.endswith(b"->") or before.endswith(b"."):
        return True
    if before.endswith(b"::"):
        return False
    m = re.search(rb"[A-Za-z_0-9]+$", before)
    if m:
        return m.group(0) == b"return"
    return not before.endswith((b"&", b"*", b">"))


def scan_sources(root):
    """(requests, problems): requests maps folded (section, key) to {default: [places]}."""
    requests, problems = {}, []
    src = os.path.join(root, "src")
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cc")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            with open(path, "rb") as f:
                text = strip_comments(f.read())
            for match in CALL.finditer(text):
                if not is_call(text, match.start()):
                    continue
                args, _ = split_arguments(text, match.end() - 1)
                if args is None or len(args) != 3:
                    continue
                line = text.count(b"\n", 0, match.start()) + 1
                place = "%s:%d" % (relative, line)
                values = [literal_bytes(a) for a in args]
                if any(v is None for v in values):
                    problems.append("%s: catalogue request without three string literals: Text(%s)"
                                    % (place, b",".join(args).decode("latin-1").strip()))
                    continue
                section, key, default = values
                ident = (fold(section), fold(key))
                entry = requests.setdefault(ident, {"names": (section, key), "defaults": {}})
                entry["defaults"].setdefault(default, []).append(place)
    return requests, problems


# --- Language files ---------------------------------------------------------------------------

BLANKS = b" \t\n\v\f\r\x1a"


def reader_value(raw):
    """The text the profile reader returns for a stored value (before the 2047 cut)."""
    value = raw.strip(BLANKS)
    if len(value) >= 2 and value[:1] in (b'"', b"'") and value[-1:] == value[:1]:
        value = value[1:-1]
    return value


def read_language_file(path):
    """(entries, problems): entries maps folded (section, key) to (section, key, value)."""
    entries, problems = {}, []
    name = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith((b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")):
        problems.append("%s: starts with a byte-order mark; language files are Windows-1252" % name)
    sections_seen = set()
    section = None
    for number, line in enumerate(re.split(rb"\r\n|\r|\n", data), 1):
        text = line.strip(BLANKS)
        if not text:
            continue
        if text.startswith(b"[") and b"]" in text:
            section = text[1:text.rindex(b"]")].strip(BLANKS)
            if fold(section) in sections_seen:
                problems.append("%s:%d: section [%s] repeated; the reader never sees it"
                                % (name, number, section.decode("cp1252")))
            sections_seen.add(fold(section))
            continue
        if section is None or b"=" not in text:
            problems.append("%s:%d: line is not an entry of a section: %s"
                            % (name, number, text.decode("cp1252", "replace")))
            continue
        key, raw = text.split(b"=", 1)
        key = key.strip(BLANKS)
        ident = (fold(section), fold(key))
        if ident in entries:
            problems.append("%s:%d: key %s repeated in [%s]; the reader only sees the first"
                            % (name, number, key.decode("cp1252"), section.decode("cp1252")))
            continue
        value = raw.strip(BLANKS)
        if reader_value(value) != value:
            problems.append("%s:%d: value of %s would not read back as written (enclosing quotes)"
                            % (name, number, key.decode("cp1252")))
        entries[ident] = (section, key, value)
    return entries, problems


def show(ident_names):
    section, key = ident_names
    return "%s/%s" % (section.decode("cp1252"), key.decode("cp1252"))


def check(root):
    problems = []
    requests, found = scan_sources(root)
    problems += found
    english_path = os.path.join(root, "Languages", "English.lng")
    french_path = os.path.join(root, "Languages", "French.lng")
    english, found = read_language_file(english_path)
    problems += found
    french, found = read_language_file(french_path)
    problems += found

    for ident, request in sorted(requests.items()):
        places = ", ".join(p for ps in request["defaults"].values() for p in ps)
        for label, entries in (("English.lng", english), ("French.lng", french)):
            if ident not in entries:
                problems.append("%s: %s is missing from %s" % (places, show(request["names"]),
                                                               label))
        if len(request["defaults"]) == 1 and ident in english:
            default = next(iter(request["defaults"]))
            value = reader_value(english[ident][2])
            if value != default:
                problems.append("%s: English.lng gives %r for %s but the code's default is %r"
                                % (places, value.decode("cp1252"), show(request["names"]),
                                   default.decode("cp1252")))

    for ident in sorted(set(english) - set(french)):
        problems.append("French.lng lacks %s, which English.lng has" % show(english[ident][:2]))
    for ident in sorted(set(french) - set(english)):
        problems.append("English.lng lacks %s, which French.lng has" % show(french[ident][:2]))

    table = os.path.join(os.path.dirname(os.path.abspath(root)), "shared", "texts.tsv")
    if os.path.exists(table):
        defaults = {}
        with open(table, encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                names = (row["section"].encode("cp1252"), row["key"].encode("cp1252"))
                ident = (fold(names[0]), fold(names[1]))
                entry = defaults.setdefault(ident, {"names": names, "defaults": set()})
                entry["defaults"].add(row["english_default"].encode("cp1252"))
        for ident, entry in sorted(defaults.items()):
            if ident not in english:
                problems.append("English.lng lacks %s from texts.tsv" % show(entry["names"]))
            elif len(entry["defaults"]) == 1:
                default = next(iter(entry["defaults"]))
                value = reader_value(english[ident][2])
                if value != default:
                    problems.append("English.lng gives %r for %s but texts.tsv has %r"
                                    % (value.decode("cp1252"), show(entry["names"]),
                                       default.decode("cp1252")))
        # Texts the code asks for beyond the table are fine; others are only dead weight.
        for ident in sorted(set(english) - set(defaults) - set(requests)):
            print("note: English.lng has %s, which neither texts.tsv nor src/ asks for"
                  % show(english[ident][:2]))
        print("checked English.lng against %s" % table)
    else:
        print("no texts.tsv beside the repository; skipped that comparison")

    print("%d catalogue requests in src/, %d entries in English.lng, %d in French.lng"
          % (len(requests), len(english), len(french)))
    for problem in problems:
        print("problem: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(check(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)))
