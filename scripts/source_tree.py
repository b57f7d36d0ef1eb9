"""The one way the check scripts walk the project's sources.

Hidden folders (.git, .ci), the run folder of scripts/run and every build folder (one holding a
CMakeCache.txt, wherever it is and whatever its name) are no sources. Paths are relative to the
root and written with "/" on every system.
"""
import os
import re
import sys

RUN_FOLDER = "run-data"
# What no check reads as code: comments, string and character literals.
NOT_CODE_RE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def is_build_dir(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def walk(root, left_out=()):
    """Yields (relative folder, "" for the root; sorted file names) of the source tree.
    `left_out` names folders below the root that the caller does not check (tests, bench, ...)."""
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        rel = "" if rel == "." else rel.replace(os.sep, "/")
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != RUN_FOLDER
                         and not (rel == "" and d in left_out)
                         and not is_build_dir(os.path.join(folder, d)))
        yield rel, sorted(files)


def source_files(root, extensions, left_out=()):
    """Relative paths of the files whose names end with one of `extensions`."""
    for folder, files in walk(root, left_out):
        for name in files:
            if name.endswith(tuple(extensions)):
                yield folder + "/" + name if folder else name


def code_only(text, kept=()):
    """The text with its comments and literals blanked out, each down to its line breaks, so
    line numbers stay true; a literal written as one of `kept` stays."""
    return NOT_CODE_RE.sub(lambda m: m.group(0) if m.group(0) in kept else "\n" * m.group(0).count("\n"), text)


INCLUDE_LINE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The header that declares a dialog of the toolkit: a file that reaches it reads typed boxes.
DIALOG_HEADER = "dialogs/model/dialog_model.h"


def project_includes(root, rel):
    """The project files `rel` includes with quotes (resolved from its folder, then the root)."""
    try:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    found = []
    for name in INCLUDE_LINE_RE.findall(text):
        for candidate in (os.path.normpath(os.path.join(os.path.dirname(rel), name)), os.path.normpath(name)):
            if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
                found.append(candidate.replace(os.sep, "/"))
                break
    return found


class IncludeClosure:
    """What each file reaches through its includes, directly or through other headers."""

    def __init__(self, root):
        self.root = root
        self.memo = {}

    def reached(self, rel):
        if rel in self.memo:
            return self.memo[rel]
        self.memo[rel] = set()  # a cycle of headers ends here
        seen = set()
        for header in project_includes(self.root, rel):
            seen.add(header)
            seen |= self.reached(header)
        self.memo[rel] = seen
        return seen

    def via(self, rel, target):
        """The header of `rel` through which `target` is reached (itself when included directly)."""
        for header in project_includes(self.root, rel):
            if header == target or target in self.reached(header):
                return header
        return None

    def is_dialog(self, rel):
        """A file of a dialog of the toolkit, wherever its folder: it reaches the dialog header."""
        return rel != DIALOG_HEADER and DIALOG_HEADER in self.reached(rel)


def ignore_for_copy(folder, names):
    """For shutil.copytree: what walk leaves out, so a copied tree holds the same sources."""
    return [n for n in names if n.startswith(".") or n == RUN_FOLDER or is_build_dir(os.path.join(folder, n))]


def self_test():
    """Plants a source in each kind of folder that is no source and expects only the real one."""
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        planted = ["core/a.cpp", "core/out/CMakeCache.txt", "core/out/b.cpp", "build-x/CMakeCache.txt",
                   "build-x/c.cpp", ".git/d.cpp", "core/.hidden/e.cpp", "run-data/f.cpp", "tests/g.cpp"]
        for path in planted:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            open(os.path.join(root, path), "w").close()
        found = list(source_files(root, (".cpp",), left_out={"tests"}))
        with_tests = list(source_files(root, (".cpp",)))
    ok = found == ["core/a.cpp"] and with_tests == ["core/a.cpp", "tests/g.cpp"]
    print("source_tree self-test: " + ("build, hidden and run folders left out" if ok
                                       else "FAILED: walked %s and %s" % (found, with_tests)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(self_test() if sys.argv[1:] == ["--self-test"] else 2)
