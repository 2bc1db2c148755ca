#!/usr/bin/env python3
"""Finds names that have two different definitions in one program.

Every object of a program may define the same inline function, class or
template; the linker keeps one copy and assumes the others are equal. When two
headers (or two test files) define the same name differently, the program runs
whichever copy the linker kept, silently. This check reads the debug
information of every object and reports each function, variable or type with
external linkage whose declaration sits at different places in our sources.

It reads GCC's debug information (build with -g): GCC keeps the declaration of
every function a file used, even where every call was inlined, so the check
does not depend on the optimisation level.

usage: odr_check.py --source-dir DIR --build-dir DIR OBJECT...
"""
import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

DIE = re.compile(r"^ <(\d+)><[0-9a-f]+>: Abbrev Number: (\d+)(?: \((DW_TAG_\w+)\))?")
ATTR = re.compile(r"^\s+<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$")
INDIRECT = re.compile(r"^\(indirect (?:line )?string, offset: (?:0x)?[0-9a-f]+\): ")
TABLE_ROW = re.compile(r"^  (\d+)\t(?:(\d+)\t)?(.*)$")
TYPES = {"DW_TAG_class_type", "DW_TAG_structure_type", "DW_TAG_union_type", "DW_TAG_enumeration_type"}
SCOPES = TYPES | {"DW_TAG_namespace"}
STRUCTOR = re.compile(r"(\d[A-Za-z_]\w*?)([CD])[0-3]E")


def value(v):
    return INDIRECT.sub("", v).strip()


def file_table(obj):
    """The object's source file names by index, from its line table (one unit per object)."""
    out = subprocess.run(["readelf", "--debug-dump=rawline", obj], capture_output=True, text=True,
                         errors="replace").stdout
    dirs, files, section = [], [], None
    for line in out.split("\n"):
        if line.startswith(" The Directory Table"):
            section = dirs
        elif line.startswith(" The File Name Table"):
            section = files
        elif line.startswith(" Line Number Statements"):
            break
        elif section is not None and (m := TABLE_ROW.match(line)):
            section.append((m.group(2), value(m.group(3))))
    if not dirs or not files:
        raise SystemExit(f"odr_check: no DWARF 5 line table in {obj}")
    names = []
    for d, name in files:
        base = dirs[int(d)][1] if d is not None and int(d) < len(dirs) else ""
        names.append(os.path.join(dirs[0][1], base, name))
    return names


def scan(job):
    """Returns the object, {name: (file, line)} for the names it declares from our sources,
    and the names it defines once for the whole program."""
    obj, source_dir, build_dir = job
    files = file_table(obj)
    found = {}
    # stderr: readelf warns about thread-local relocations it does not apply; harmless here.
    dump = subprocess.Popen(["readelf", "--debug-dump=info", obj], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    # grep keeps the DIE lines and the attributes read here: a third of the text.
    proc = subprocess.Popen(["grep", "-E", "^ <|DW_AT_(name|comp_dir|decl_file|decl_line|linkage_name|"
                             "MIPS_linkage_name|external|declaration)[ :]"], stdin=dump.stdout,
                            stdout=subprocess.PIPE, text=True, errors="replace")
    dump.stdout.close()
    root = None  # the source folder as the object's compiler saw it (ccache may reuse another clone's object)
    main_file = ""
    stack = []  # the DIE being read and those enclosing it: [depth, tag, attrs]

    def finish(die):
        nonlocal root, main_file
        depth, tag, a = die
        if tag == "DW_TAG_compile_unit":
            comp = value(a.get("DW_AT_comp_dir", build_dir))
            root = os.path.normpath(os.path.join(comp, os.path.relpath(source_dir, build_dir)))
            main_file = os.path.normpath(os.path.join(comp, value(a.get("DW_AT_name", ""))))
            return
        if "DW_AT_decl_file" not in a or root is None:
            return
        index = int(a["DW_AT_decl_file"].split()[0])
        if index >= len(files):
            return
        path = os.path.normpath(files[index])
        if not path.startswith(root + os.sep) or os.path.basename(path).startswith("<"):
            return  # not ours (nor the compiler's "<built-in>", placed under whichever build folder compiled it)
        where = (os.path.relpath(path, root), a.get("DW_AT_decl_line", "?"))
        enclosing = [d for d in stack if d[0] < depth]
        if tag in TYPES:
            if "DW_AT_declaration" in a or "DW_AT_name" not in a:
                return
            names = []
            for _, t, sa in enclosing:
                if t == "DW_TAG_compile_unit":
                    continue
                if t not in SCOPES or "DW_AT_name" not in sa:
                    return  # local or anonymous-namespace type: no linkage
                names.append(value(sa["DW_AT_name"]))
            found.setdefault("type " + "::".join(names + [value(a["DW_AT_name"])]), where)
        elif tag in ("DW_TAG_subprogram", "DW_TAG_variable", "DW_TAG_member"):
            link = value(a.get("DW_AT_linkage_name", a.get("DW_AT_MIPS_linkage_name", "")))
            if not link or "_GLOBAL__N" in link or "DW_AT_declaration" not in a:
                return
            in_type = bool(enclosing) and enclosing[-1][1] in TYPES
            if "DW_AT_external" not in a and not in_type:
                return  # static: one per object
            found.setdefault(link, where)

    current = None
    for line in proc.stdout:
        m = DIE.match(line)
        if m:
            if current is not None:
                finish(current)
            depth = int(m.group(1))
            while stack and stack[-1][0] >= depth:
                stack.pop()
            if m.group(2) == "0":
                current = None
                continue
            current = [depth, m.group(3) or "?", {}]
            stack.append(current)
        elif current is not None:
            a = ATTR.match(line)
            if a:
                current[2].setdefault(a.group(1), a.group(2))
    if current is not None:
        finish(current)
    proc.wait()
    if dump.wait() != 0:
        raise SystemExit(f"odr_check: readelf failed on {obj}")
    if root is None or not main_file.startswith(root + os.sep):
        raise SystemExit(f"odr_check: cannot place the sources of {obj} under {source_dir}")
    return obj, found, strong_symbols(obj)


def strong_symbols(obj):
    """Names the object defines once for the whole program (not inline, not a template)."""
    out = subprocess.run(["nm", "--defined-only", obj], capture_output=True, text=True, errors="replace").stdout
    names = {f[2] for f in (line.split() for line in out.split("\n")) if len(f) == 3 and f[1] in "TDBR"}
    # Debug information names constructors and destructors by their unified variant (C4, D4).
    return names | {STRUCTOR.sub(r"\1\g<2>4E", n) for n in names}


def demangle(names):
    mangled = [n for n in names if n.startswith("_Z")]
    if not mangled:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(mangled), capture_output=True, text=True).stdout.split("\n")
    return dict(zip(mangled, out))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--source-dir", required=True)
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("objects", nargs="+")
    args = ap.parse_args()
    source_dir = os.path.normpath(os.path.abspath(args.source_dir))
    build_dir = os.path.normpath(os.path.abspath(args.build_dir))

    places = {}  # key -> {where: [objects]}
    with ProcessPoolExecutor(max_workers=os.cpu_count()) as pool:
        jobs = [(o, source_dir, build_dir) for o in args.objects]
        strong = set()
        for obj, found, defined in pool.map(scan, jobs):
            strong |= defined
            for key, where in found.items():
                places.setdefault(key, {}).setdefault(where, []).append(os.path.basename(obj))
    # A function defined once is placed at its definition in its own object and at its
    # declaration elsewhere; the linker already rejects two such definitions.
    clashes = {k: v for k, v in places.items() if len(v) > 1 and k not in strong}
    if not places:
        print("odr_check: no debug information from our sources was found; build with -g", file=sys.stderr)
        return 1
    names = demangle(clashes)
    for key in sorted(clashes, key=lambda k: names.get(k, k)):
        print(f"one name, two definitions: {names.get(key, key)}")
        for (path, line), objs in sorted(clashes[key].items()):
            shown = ", ".join(sorted(objs)[:3]) + (" ..." if len(objs) > 3 else "")
            print(f"  {path}:{line}  (in {shown})")
    if clashes:
        print(f"odr_check: {len(clashes)} name(s) defined in more than one place; "
              "give them distinct names or put file-local helpers in an anonymous namespace", file=sys.stderr)
        return 1
    print(f"odr_check: {len(places)} names from {len(args.objects)} objects, each defined in one place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
