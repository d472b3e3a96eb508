"""The exceptions of the urduspell package (raised by the extension, so kept in a module of their
own that it can import)."""

from __future__ import annotations


class Error(Exception):
    """A failure of the spell checker.

    `code` is the library's error code (0x10 a file could not be opened, 0x11 read, 0x20 memory ran
    out, 0 an unmet precondition), or None for a failure found before the library was asked (a
    data folder without config.ini, a personal dictionary that cannot be read). `message` is the
    library's message; str() of the exception is the library's full line, "Error Code (0x10) in
    <module> (<line>): <message>".
    """

    def __init__(self, text: str, code: int | None = None, message: str | None = None) -> None:
        super().__init__(text, code, message)
        self.text = text
        self.code = code
        self.message = text if message is None else message

    def __str__(self) -> str:
        return self.text


class DataFileError(Error):
    """A file of the data set could not be opened or read (codes 0x10 and 0x11)."""


class LibraryMemoryError(Error):
    """Memory ran out while the library loaded its data (code 0x20)."""
