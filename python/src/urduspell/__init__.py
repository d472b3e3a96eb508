"""Urdu spell checking: the urduspell library for Python.

    >>> import urduspell
    >>> checker = urduspell.Checker()            # the default Urdu data set
    >>> checker.check("کتاب"), checker.check("کتاپ")
    (True, False)
    >>> checker.suggest("کتاپ")[0]
    'کتاب'
    >>> [(i.word, i.start, i.end) for i in checker.check_text("یہ کتاپ اچھی ہے")]
    [('کتاپ', 3, 7)]

A Checker may be shared by threads: its calls take turns on its one engine and release the
interpreter lock while they work, so checkers of their own let threads check in parallel. The
derived files of a data set are built on first use in the per-user cache
($XDG_CACHE_HOME/urduspell, by default ~/.cache/urduspell), shared with the command-line tool;
where that cannot be written (a service account without a home), in a temporary folder that is
removed when the process exits.
"""

from __future__ import annotations

import os
from pathlib import Path
from typing import Iterable, NamedTuple, Union

from ._errors import DataFileError, Error, LibraryMemoryError
from . import _urduspell

__all__ = [
    "Checker", "Issue", "Error", "DataFileError", "LibraryMemoryError",
    "default_data", "default_personal_dictionary",
]

PathLike = Union[str, "os.PathLike[str]"]


def default_data() -> Path:
    """The data set Checker() uses: the user's own ($XDG_DATA_HOME/urduspell/ur) when there is
    one, as for the command-line tool, else the one shipped in this package."""
    own = Path(os.fsdecode(_urduspell.user_data_dir())) / "ur"
    if (own / "config.ini").is_file():
        return own
    return Path(__file__).resolve().parent / "data" / "ur"


def default_personal_dictionary() -> Path:
    """The command-line tool's personal dictionary, ~/.local/share/urduspell/personal.dic."""
    return Path(os.fsdecode(_urduspell.default_personal_dictionary()))


class Issue(NamedTuple):
    """A misspelled word of a text: text[start:end] == word (offsets count code points, as
    Python strings do), with its suggestions, best first."""

    word: str
    start: int
    end: int
    suggestions: list[str]


class Checker:
    """One spell checker: an engine of the library on one data set, and the words accepted for it.

    `data` is a folder holding a data set's config.ini (default: default_data()). `personal` is a
    personal dictionary, a file of one word a line whose words are accepted; it is read once and
    never written. Raises Error (or one of its kinds) when the data set cannot be loaded.
    """

    def __init__(self, data: PathLike | None = None, personal: PathLike | None = None) -> None:
        self._data = Path(data).absolute() if data is not None else default_data()
        if not (self._data / "config.ini").is_file():
            raise Error(f"no config.ini in the data folder {os.fspath(self._data)}")
        self._personal = Path(personal).absolute() if personal is not None else None
        self._added: list[str] = []
        self._impl = _urduspell.Checker(
            os.fsencode(self._data),
            os.fsencode(self._personal) if self._personal is not None else None)

    @property
    def data(self) -> Path:
        """The data folder in use."""
        return self._data

    def check(self, word: str) -> bool:
        """True when there is nothing to correct: the word is in the dictionary or was added, or
        it is not checked at all (no Urdu letter, or longer than the library's 20 characters once
        its vowel marks, kashidas and joiners are left out)."""
        return self._impl.check(word)

    def suggest(self, word: str) -> list[str]:
        """Suggestions for a misspelled word, best first; [] for a correct word."""
        return self._impl.suggest(word)

    def check_text(self, text: str) -> list[Issue]:
        """The misspelled words of a text, in order. Words are found as the command-line tool finds
        them (Unicode word boundaries, line by line)."""
        _, issues = self._impl.check_text(text)
        return [Issue(text[start:end], start, end, suggestions)
                for start, end, suggestions in issues]

    def add_word(self, word: str) -> None:
        """Accepts a word for this checker (like a personal dictionary entry, but not saved)."""
        self._impl.add_word(word)
        self._added.append(word)

    def add_words(self, words: Iterable[str]) -> None:
        for word in words:
            self.add_word(word)

    # A checker travels (to another process, a Dask worker) as its settings and added words; the
    # receiving side loads its own engine.
    def __reduce__(self):
        return (_restore, (self._data, self._personal, list(self._added)))

    def __repr__(self) -> str:
        return f"urduspell.Checker(data={os.fspath(self._data)!r})"


def _restore(data: Path, personal: Path | None, added: list[str]) -> Checker:
    checker = Checker(data, personal)
    checker.add_words(added)
    return checker
