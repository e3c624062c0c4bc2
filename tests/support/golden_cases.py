"""Where the list of a golden case folder (tests/data/cases/*) is.

A case folder holds its list as `input.edl`, or, when the list is kept elsewhere in the test data
(the real samples in tests/data/edl-samples/, stored there once), a one-line file `input.path`
naming the list by its path relative to the folder. Every reader of the case folders finds the
list through case_input (the C++ tests through caseInput in GoldenFolders.h, which reads the
same files), so a pointer that leads nowhere fails loudly instead of leaving its case out.
"""
import os
import pathlib

LIST = "input.edl"
POINTER = "input.path"


def case_input(folder):
    """The list of a case folder, or None when the folder holds neither file."""
    folder = pathlib.Path(folder)
    stored, pointer = folder / LIST, folder / POINTER
    if stored.is_file() and pointer.is_file():
        raise ValueError(f"{folder} holds both {LIST} and {POINTER}")
    if stored.is_file():
        return stored
    if not pointer.is_file():
        return None
    named = pointer.read_text(encoding="utf-8").rstrip("\r\n")
    target = pathlib.Path(os.path.normpath(folder / named))
    if not target.is_file():
        raise FileNotFoundError(f"{pointer} names {target}, which is no file")
    return target


def case_folders(root):
    """The case folders below root that have a list, sorted by name."""
    return sorted(p for p in pathlib.Path(root).iterdir() if p.is_dir() and case_input(p))
