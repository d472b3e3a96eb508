"""The exceptions of the urduspell package (raised by the extension, so kept in a module of their
own that it can import)."""

from __future__ import annotations


class Error(Exception):
    """A failure of the spell checker.

    `code` is the library's error code (0x10 a file could not be opened, 0x11 read, 0x20 memory ran
    out, 0 an unmet precondition), or None for a failure found before the library was asked (a
    data folder without config.ini, a personal dictionary that cannot be read). `message` is the
    library's message.
    """

    def __init__(self, message: str, code: int | None = None) -> None:
        super().__init__(message, code)
        self.message = message
        self.code = code

    def __str__(self) -> str:
        return self.message


class DataFileError(Error):
    """A file of the data set could not be opened or read (codes 0x10 and 0x11)."""


class LibraryMemoryError(Error):
    """Memory ran out while the library loaded its data (code 0x20)."""
