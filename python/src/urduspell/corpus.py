"""Checks a corpus on a Dask cluster and prints what `urduspell check --json` prints.

    python3 -m urduspell.corpus [--scheduler ADDRESS] [--partitions N] FILES...

The client reads and decodes the files (as the command-line tool does), cuts their lines into N
partitions of about equal size, and sends them to the workers; each worker process checks with
checkers of its own (one per thread) and returns the misspelled words, which the client prints in
input order as JSON Lines: {"file", "line", "column", "word", "suggestions"}, the same records in
the same order as the command-line tool. Without --scheduler a local cluster is started; with one,
the workers of that scheduler are used (they need this package installed, not the files).

Exit status: 0 nothing misspelled, 1 something misspelled, 2 an input could not be read (the
others are still checked) or the run failed.
"""

from __future__ import annotations

import argparse
import asyncio
import bisect
import json
import logging
import os
import re
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Iterable, Sequence

from . import Checker, Error, _urduspell, default_personal_dictionary

# A partition: pieces of files, each (input index, number of its first line, its lines' text).
Piece = tuple[int, int, str]
# What a worker finds: (input index, line, column, word, suggestions), and the words it checked.
Record = tuple[int, int, int, str, list[str]]


@dataclass
class Input:
    name: str  # as the command-line tool shows it
    text: str


# A line ends at LF, CR LF or a CR alone, as for the command-line tool.
_CR_ALONE = re.compile(r"\r(?!\n)")


def _lines(text: str) -> str:
    """The text with each CR that ends a line alone made an LF, so that lines are found, cut and
    numbered by LF (a CR before an LF stays: it is no part of a word)."""
    return _CR_ALONE.sub("\n", text)


def read_inputs(files: Sequence[str], errors) -> list[Input]:
    """Reads and decodes the files; reports those that cannot be read to `errors` (as the
    command-line tool does) and leaves them out, all but the whole lines before a fault."""
    inputs = []
    for name in files:
        shown = "<stdin>" if name == "-" else name
        try:
            if name == "-":
                data = sys.stdin.buffer.read()
            else:
                with open(name, "rb") as f:
                    data = f.read()
        except OSError as e:
            errors(f"{shown}: {e.strerror or e}")
            continue
        # An input that is not text is an error, but the lines before the fault are checked, as
        # the tool checks them.
        text, error = _urduspell.decode_text(data)
        if error:
            errors(f"{shown}: {error}")
        if text or not error:
            inputs.append(Input(shown, _lines(text)))
    return inputs


def read_word_list(path: Path) -> list[str]:
    """The words of a personal dictionary (one a line, blanks around them ignored); none when
    the file does not exist."""
    try:
        data = path.read_bytes()
    except FileNotFoundError:
        return []
    except OSError as e:
        raise Error(f"cannot read the personal dictionary {path}: {e.strerror or e}") from None
    text, error = _urduspell.decode_text(data)
    if error:
        raise Error(f"the personal dictionary {path} is {error}")
    words = (line.strip(" \t\r\n") for line in _lines(text).split("\n"))
    return [w for w in words if w]


def partition(inputs: Sequence[Input], count: int) -> list[list[Piece]]:
    """Cuts the inputs' lines into at most `count` partitions of about equal size, at line ends."""
    total = sum(len(i.text) for i in inputs)
    target = max(1, -(-total // max(1, count)))
    partitions: list[list[Piece]] = [[]]
    room = target
    for index, item in enumerate(inputs):
        text, start, line = item.text, 0, 1
        while start < len(text):
            if len(text) - start <= room:
                end = len(text)
            else:
                newline = text.find("\n", start + room - 1)
                end = len(text) if newline < 0 else newline + 1
            partitions[-1].append((index, line, text[start:end]))
            room -= end - start
            line += text.count("\n", start, end)
            start = end
            if room <= 0:
                partitions.append([])
                room = target
    return [p for p in partitions if p]


_local = threading.local()


def _checker(data: str | None, words: tuple[str, ...]) -> Checker:
    """This thread's checker for the data set and personal words (engines serve one thread at a
    time, so every worker thread gets its own; a worker process keeps it between tasks)."""
    cache = getattr(_local, "checkers", None)
    if cache is None:
        cache = _local.checkers = {}
    key = (data, words)
    if key not in cache:
        checker = Checker(data)
        checker.add_words(words)
        cache[key] = checker
    return cache[key]


def check_partition(pieces: list[Piece], data: str | None,
                    words: tuple[str, ...]) -> tuple[int, list[Record]]:
    """Runs on a worker: the misspelled words of a partition with their lines and columns, and
    the number of words checked."""
    impl = _checker(data, words)._impl
    records: list[Record] = []
    checked = 0
    for index, first_line, text in pieces:
        count, issues = impl.check_text(text)
        checked += count
        if not issues:
            continue
        line_starts = [0]
        position = text.find("\n")
        while position >= 0:
            line_starts.append(position + 1)
            position = text.find("\n", position + 1)
        for start, end, suggestions in issues:
            line = bisect.bisect_right(line_starts, start) - 1
            records.append((index, first_line + line, start - line_starts[line] + 1,
                            text[start:end], suggestions))
    return checked, records


def _printable(text: str) -> str:
    """What the command-line tool prints for a str: lone surrogates become U+FFFD."""
    if any("\ud800" <= c <= "\udfff" for c in text):
        return text.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "replace")
    return text


def _file_name(name: str) -> str:
    # File names need not be UTF-8; the tool replaces what is not.
    return os.fsencode(name).decode("utf-8", "replace")


def format_record(inputs: Sequence[Input], record: Record) -> str:
    index, line, column, word, suggestions = record
    return json.dumps({"file": _file_name(inputs[index].name), "line": line, "column": column,
                       "word": _printable(word), "suggestions": suggestions},
                      ensure_ascii=False, separators=(",", ":"))


def run(client, inputs: Sequence[Input], partitions: int, data: str | None,
        words: Iterable[str], out) -> tuple[int, int]:
    """Checks the inputs on the client's cluster and writes the records to `out` (a binary
    stream) in input order. Returns (words checked, records written)."""
    parts = partition(inputs, partitions)
    if not parts:
        return 0, 0
    personal = tuple(sorted(set(words)))
    scattered = client.scatter(parts)
    futures = client.map(check_partition, scattered, data=data, words=personal, pure=False)
    checked = written = 0
    for future in futures:  # in partition order, which is input order
        count, records = future.result()
        checked += count
        lines = [format_record(inputs, r) for r in records]
        if lines:
            _write(out, ("\n".join(lines) + "\n").encode("utf-8"))
            written += len(lines)
        future.release()
    _write(out, b"")
    return checked, written


class _OutputError(Error):
    """The records could not be written (a full disk)."""


def _write(out, data: bytes) -> None:
    """Writes and flushes; a full disk loses the records, which is an error, not a verdict on
    the text. A reader gone away (BrokenPipeError) is left to the caller."""
    try:
        out.write(data)
        out.flush()
    except BrokenPipeError:
        raise
    except OSError as e:
        raise _OutputError(f"cannot write the output: {e.strerror or e}") from None


def local_cluster(workers: int):
    """A cluster on this machine: `workers` processes of one thread each, without a dashboard."""
    from distributed import LocalCluster
    return LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                        dashboard_address=None, silence_logs=logging.ERROR)


def parse_arguments(argv: Sequence[str] | None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(
        prog="python3 -m urduspell.corpus",
        description="Check Urdu text files on a Dask cluster; prints the JSON Lines of "
                    "`urduspell check --json FILES...`.")
    parser.add_argument("files", nargs="+", metavar="FILE",
                        help="text files (UTF-8, or UTF-16 with a byte-order mark; -: stdin)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="a running Dask scheduler (tcp://HOST:8786); default: a local cluster")
    parser.add_argument("--partitions", type=int, metavar="N",
                        help="cut the corpus into N tasks (default: four per worker thread)")
    parser.add_argument("--workers", type=int, default=2, metavar="N",
                        help="worker processes of the local cluster (default: 2)")
    parser.add_argument("--data", metavar="DIR",
                        help="data set folder, present on every worker (default: each worker's "
                             "default data set)")
    parser.add_argument("-p", dest="personal", metavar="FILE",
                        help="personal dictionary, read here and sent to the workers (default: "
                             "~/.local/share/urduspell/personal.dic)")
    parser.add_argument("--stats", action="store_true",
                        help="print on stderr the words checked, the time in all and the time "
                             "from the cluster's start on (and words per second in it)")
    options = parser.parse_args(argv)
    for name in ("partitions", "workers"):
        value = getattr(options, name)
        if value is not None and value < 1:
            parser.error(f"--{name} must be at least 1")
    return options


def main(argv: Sequence[str] | None = None) -> int:
    options = parse_arguments(argv)
    failed = False
    # The client's event loop may leave a timed-out future behind when it closes on a busy
    # machine; asyncio would print it on stderr, where only this tool's own messages belong.
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)

    def report(message: str) -> None:
        nonlocal failed
        failed = True
        print(f"urduspell: {message}", file=sys.stderr, flush=True)

    try:
        data = os.path.abspath(options.data) if options.data else None
        if data is not None and not os.path.isfile(os.path.join(data, "config.ini")):
            raise Error(f"no config.ini in the data folder {data}")
        personal = Path(options.personal).absolute() if options.personal \
            else default_personal_dictionary()
        words = read_word_list(personal)
        started = time.monotonic()
        inputs = read_inputs(options.files, report)

        from distributed import Client
        cluster = None if options.scheduler else local_cluster(options.workers)
        try:
            try:
                client = Client(options.scheduler or cluster)
            except (OSError, TimeoutError) as e:
                raise Error(f"cannot reach the Dask scheduler {options.scheduler}: {e}") from None
            with client:
                if not client.nthreads():
                    print("urduspell: waiting for a worker to join the scheduler",
                          file=sys.stderr, flush=True)
                    client.wait_for_workers(1)
                threads = sum(client.nthreads().values())
                ready = time.monotonic()
                checked, written = run(client, inputs, options.partitions or 4 * threads, data,
                                       words, sys.stdout.buffer)
        finally:
            if cluster is not None:
                cluster.close()
        if options.stats:
            finished = time.monotonic()
            print(f"urduspell: {checked} words, {threads} worker threads, "
                  f"{finished - started:.2f} s in all, {finished - ready:.2f} s on the cluster "
                  f"({checked / (finished - ready):.0f} words/s)", file=sys.stderr)
    except _OutputError as e:
        print(f"urduspell: {e}", file=sys.stderr)
        # What stays in the buffer would fail again, and loudly, when the interpreter exits.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        return 2
    except Error as e:
        print(f"urduspell: {e}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        return 130
    except BrokenPipeError:
        # The reader went away (`| head`): stop quietly, as the command-line tool does.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        return 1
    except (Exception, asyncio.CancelledError) as e:
        # Anything else (a worker that cannot import this package, a task the cluster gave up on)
        # is a failed run, not a verdict on the text: status 2, never 1.
        print(f"urduspell: the run failed: {type(e).__name__}: {e}", file=sys.stderr)
        return 2
    if failed:
        return 2
    return 1 if written else 0


if __name__ == "__main__":
    # Run as `python3 -m urduspell.corpus`, this file is __main__; the workers must find the
    # functions they run under the module's importable name.
    from urduspell.corpus import main as _main
    sys.exit(_main())
