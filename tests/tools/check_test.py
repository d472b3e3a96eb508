"""`urduspell check`, `suggest` and the command line itself, run as a user would."""

import itertools
import json
import os
import pty
import random
import re
import shutil
import subprocess
import sys
import unittest

from cliutil import CLI, CliTestCase, SAMPLE, SHIPPED_DATA, main

# Text for the small data set: a misspelling with one suggestion, one with none, a Latin word, a
# number, punctuation and an empty line. Reports are FILE:LINE:COLUMN with columns in characters.
TEXT = "یہ کتاپ اچھی ہے\nمیں اردوو پڑھتا ہوں۔ ABC 123\n\nظظظ زبن\n"
REPORTS = [  # line, column, word, suggestions
    (1, 4, "کتاپ", ["کتاب"]),
    (2, 5, "اردوو", ["اردو"]),
    (4, 1, "ظظظ", []),
    (4, 5, "زبن", ["زبان"]),
]


def text_lines(name):
    return [f"{name}:{line}:{column}: {word}:" + (" " + ", ".join(s) if s else "")
            for line, column, word, s in REPORTS]


class CheckTest(CliTestCase):
    def check(self, *args, **kwargs):
        return self.run_cli("--data", self.mini, "check", *args, **kwargs)

    def test_same_reports_whatever_the_encoding_and_line_ends(self):
        cases = {
            "utf8.txt": TEXT.encode(),
            "utf8-mark.txt": b"\xef\xbb\xbf" + TEXT.encode(),
            "windows.txt": TEXT.replace("\n", "\r\n").encode(),
            "old-mac.txt": TEXT.replace("\n", "\r").encode(),
            "mixed.txt": "".join(line + end for line, end in zip(
                TEXT.split("\n"), ["\r", "\r\n", "\r", "\n", ""])).encode(),
            "no-final-line-end.txt": TEXT.rstrip("\n").encode(),
            "utf16le.txt": b"\xff\xfe" + TEXT.replace("\n", "\r\n").encode("utf-16-le"),
            "utf16be.txt": b"\xfe\xff" + TEXT.encode("utf-16-be"),
        }
        for name, data in cases.items():
            with self.subTest(name):
                path = self.tmp(name)
                path.write_bytes(data)
                result = self.check(path)
                self.assertExit(result, 1)
                self.assertEqual(result.stdout.decode().splitlines(), text_lines(path))
                self.assertEqual(result.stderr, b"")

    def test_json_lines_carry_the_same_reports(self):
        path = self.tmp("text.txt")
        path.write_text(TEXT)
        result = self.check("--json", path)
        self.assertExit(result, 1)
        objects = [json.loads(line) for line in result.stdout.decode().splitlines()]
        self.assertEqual(objects, [
            {"file": str(path), "line": line, "column": column, "word": word, "suggestions": s}
            for line, column, word, s in REPORTS])
        self.assertEqual(list(objects[0]), ["file", "line", "column", "word", "suggestions"])

    def test_exit_status_and_messages(self):
        binary = b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(range(256))
        cases = [  # name, bytes (None: no such file), exit status, text on stderr
            ("empty.txt", b"", 0, ""),
            ("correct.txt", "یہ کتاب اچھی ہے\n".encode(), 0, ""),
            ("latin-and-numbers.txt", b"Hello world 2024\n", 0, ""),
            ("misspelled.txt", "کتاپ".encode(), 1, ""),
            ("image.png", binary, 2, "binary file"),
            ("latin1.txt", "یہ\nکتاب\n".encode() + b"caf\xe9\n", 2, "malformed byte on line 3"),
            ("latin1-old-mac.txt", "یہ\rکتاب\r\n".encode() + b"caf\xe9\r", 2,
             "malformed byte on line 3"),
            ("odd-utf16.txt", b"\xff\xfe\x2a\x06\x27", 2, "odd number of bytes"),
            ("missing.txt", None, 2, "No such file or directory"),
        ]
        for name, data, status, message in cases:
            with self.subTest(name):
                path = self.tmp(name)
                if data is not None:
                    path.write_bytes(data)
                result = self.check(path)
                self.assertExit(result, status)
                self.assertIn(message, result.stderr.decode())
                if status == 2:
                    self.assertTrue(result.stderr.decode().startswith(f"urduspell: {path}: "))
                    self.assertEqual(result.stdout, b"")

    def test_an_unreadable_input_does_not_stop_the_others(self):
        good = self.tmp("good.txt")
        good.write_text("کتاپ\n")
        for bad in (self.tmp("missing.txt"), self.tmp("folder")):
            with self.subTest(bad.name):
                if bad.name == "folder":
                    bad.mkdir(exist_ok=True)
                result = self.check(bad, good)
                self.assertExit(result, 2)
                self.assertEqual(result.stdout.decode(), f"{good}:1:1: کتاپ: کتاب\n")
                self.assertIn(str(bad), result.stderr.decode())

    def test_standard_input(self):
        for args in ((), ("-",)):
            with self.subTest(args=args):
                result = self.check(*args, input=TEXT.encode())
                self.assertExit(result, 1)
                self.assertEqual(result.stdout.decode().splitlines(), text_lines("<stdin>"))

    def test_check_is_the_default_command(self):
        path = self.tmp("text.txt")
        path.write_text(TEXT)
        result = self.run_cli("--data", self.mini, path)
        self.assertExit(result, 1)
        self.assertEqual(result.stdout.decode().splitlines(), text_lines(path))

    def test_words_the_library_cannot_take_are_passed_over(self):
        long_word = "کتاب" * 5 + "پ"  # 21 code units: more than the library examines
        path = self.tmp("long.txt")
        path.write_text(f"{long_word} کتاپ\n")
        result = self.check(path)
        self.assertExit(result, 1)
        self.assertEqual(result.stdout.decode(), f"{path}:1:23: کتاپ: کتاب\n")

    def test_a_word_longer_than_sixteen_bits_can_count(self):
        # Marks do not count as letters, so a word with 65,535 of them is still a word to check:
        # the cache of answers, which keeps lengths in 16 bits, once lost such a word and crashed.
        marks = "\u064e" * 70000
        path = self.tmp("marks.txt")
        path.write_text(f"کتاپ\nب{marks[:65535]}\nکتاپ{marks}\nزبن\n")
        for mode in (["check"], ["-l"]):
            with self.subTest(mode[0]):
                result = self.run_cli("--data", self.mini, *mode, path)
                self.assertExit(result, 1 if mode == ["check"] else 0)
                words = [re.sub(r"^.*?:\d+:\d+: ", "", line).split(":")[0]
                         for line in result.stdout.decode().splitlines()]
                self.assertEqual(words, ["کتاپ", "کتاپ" + marks, "زبن"])

    def test_personal_dictionary_words_are_accepted(self):
        personal = self.tmp("personal.dic")
        personal.write_text("کتاپ\n  ظظظ  \n")
        path = self.tmp("text.txt")
        path.write_text(TEXT)
        result = self.check("-p", personal, path)
        self.assertExit(result, 1)
        self.assertEqual([line.split(": ")[1].rstrip(":") for line in result.stdout.decode().splitlines()],
                         ["اردوو", "زبن"])

    def test_relative_file_names_from_another_folder(self):
        folder = self.tmp("texts")
        folder.mkdir(exist_ok=True)
        (folder / "a.txt").write_text("کتاپ\n")
        result = self.run_cli("--data", self.mini, "check", "a.txt", cwd=folder)
        self.assertExit(result, 1)
        self.assertEqual(result.stdout.decode(), "a.txt:1:1: کتاپ: کتاب\n")

    def test_a_few_lines_on_standard_input_load_one_engine_whatever_the_jobs(self):
        # The size of standard input is not known beforehand, so engines are loaded as its chunks
        # come: a line costs one engine's memory (the shipped data set's, about 12 MB), not one a
        # job. Measured as the peak memory of a child of a child, against --jobs 1.
        measure = ("import resource, subprocess, sys; "
                   "subprocess.run(sys.argv[1:], input='کتاپ\\n'.encode(), capture_output=True); "
                   "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")

        def peak(jobs):
            result = subprocess.run([sys.executable, "-c", measure, CLI, "--data", SHIPPED_DATA,
                                     "check", "--jobs", str(jobs), "-"],
                                    env=self.env, capture_output=True, check=True, timeout=120)
            return int(result.stdout)

        peak(1)  # builds the data set's working folder
        self.assertLess(peak(16), 1.5 * peak(1))

    def test_more_jobs_give_the_same_reports_in_the_same_order(self):
        # With the default chunks and answer cache, and with tiny ones: many chunks in flight at
        # once, answers dropped and asked again.
        letters = "ابپتٹثجچحخدڈذرڑزژسشصضطظعغفقکگلمنوہھءیے"
        rng = random.Random(6)
        words = ["".join(rng.choice(letters) for _ in range(rng.randint(3, 8))) for _ in range(6000)]
        lines = [" ".join(words[i:i + 12]) for i in range(0, len(words), 12)]
        path = self.tmp("large.txt")
        path.write_text("\n".join(lines) + "\n")
        outputs = {}
        for jobs in (1, 2, 3):
            with self.subTest(jobs=jobs):
                result = self.check("--jobs", jobs, path)
                self.assertIn(result.returncode, (0, 1))
                outputs[jobs] = result.stdout
        self.assertGreater(len(outputs[1].splitlines()), 1000)
        self.assertEqual(outputs[1], outputs[2])
        self.assertEqual(outputs[1], outputs[3])
        for jobs, chunk, cache in ((1, 100, 5), (2, 1000, 50), (3, 333, 1)):
            with self.subTest(jobs=jobs, chunk=chunk, cache=cache):
                result = self.check("--jobs", jobs, path, env=dict(
                    self.env, URDUSPELL_CHUNK_BYTES=str(chunk),
                    URDUSPELL_CACHED_ANSWERS=str(cache)))
                self.assertEqual(result.stdout, outputs[1])

    def test_reports_do_not_depend_on_chunks_jobs_or_encoding(self):
        # Inputs are read in chunks of lines (URDUSPELL_CHUNK_BYTES sets their size: 1 makes
        # every line a chunk) and checked on several threads: the reports are those of one
        # piece, in input order, with the line numbers counted across chunks.
        # The extra line holds UTF-16 units with a line-end byte that are no line end (U+0A0A,
        # U+0A00, and U+0A41 U+0600 whose middle bytes read 0A 00; the same with 0D, CR).
        copies = 40
        text = (TEXT + "\u0a41\u0600 \u0a0a\u0a00 \u0d41\u0600 \u0d0d\u0d00\n") * copies
        expected = "".join(f"{{name}}:{line + 5 * k}:{column}: {word}:" +
                           (" " + ", ".join(s) if s else "") + "\n"
                           for k in range(copies) for line, column, word, s in REPORTS)
        encodings = {
            "utf8.txt": text.encode(),
            "utf8-mark.txt": b"\xef\xbb\xbf" + text.encode(),
            "no-final-line-end.txt": text.rstrip("\n").encode(),
            "utf16le.txt": b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"),
            "utf16be.txt": b"\xfe\xff" + text.encode("utf-16-be"),
            "old-mac.txt": text.replace("\n", "\r").encode(),
            "utf16le-old-mac.txt": b"\xff\xfe" + text.replace("\n", "\r").encode("utf-16-le"),
        }
        # A line piece of 64 bytes cuts the longer lines too, the chunk reader's line count
        # going on across them.
        runs = [  # chunk bytes (None: the default), jobs, answers cached, line piece bytes
            (None, 1, None, None), (1, 2, None, None), (7, 3, 2, None), (64, 2, 1, None),
            (1000, 1, 3, None), (5, 2, None, 64)]
        for name, data in encodings.items():
            path = self.tmp(name)
            path.write_bytes(data)
            for chunk, jobs, cache, piece in runs:
                env = dict(self.env)
                env.update({k: str(v) for k, v in (("URDUSPELL_CHUNK_BYTES", chunk),
                                                   ("URDUSPELL_CACHED_ANSWERS", cache),
                                                   ("URDUSPELL_LINE_PIECE_BYTES", piece)) if v})
                for source in ("file", "stdin"):
                    with self.subTest(name, chunk=chunk, jobs=jobs, cache=cache, piece=piece,
                                      source=source):
                        if source == "file":
                            result = self.check("--jobs", jobs, path, env=env)
                        else:
                            result = self.check("--jobs", jobs, input=data, env=env)
                        self.assertExit(result, 1)
                        shown = path if source == "file" else "<stdin>"
                        self.assertEqual(result.stdout.decode(), expected.format(name=shown))
                        self.assertEqual(result.stderr, b"")

    def test_a_long_line_is_checked_in_pieces_with_the_reports_of_the_whole(self):
        # A line longer than a piece (URDUSPELL_LINE_PIECE_BYTES, a megabyte by default) is cut
        # after a blank, else after ASCII punctuation that ends a word (not `.`, which the word
        # rules keep between letters), else between two characters (never
        # inside a UTF-8 sequence or a surrogate pair): no word is cut, and the columns count on
        # across the pieces. Every piece size holds the longest run without such a cut here.
        line = "\t".join(["یہ کتاپ اچھی ہے", "کتاپ!زبن(کتاپ)", "😀" * 9 + " کتاپ زبن"])
        text = (line + "\n") * 3
        whole = self.check(input=text.encode())
        self.assertExit(whole, 1)
        self.assertEqual(whole.stdout.decode().splitlines()[:4], [
            "<stdin>:1:4: کتاپ: کتاب", "<stdin>:1:17: کتاپ: کتاب", "<stdin>:1:22: زبن: زبان",
            "<stdin>:1:26: کتاپ: کتاب"])
        self.assertEqual(len(whole.stdout.splitlines()), 3 * 6)
        encodings = {"UTF-8": text.encode(),
                     "UTF-16LE": b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"),
                     "UTF-16BE": b"\xfe\xff" + text.encode("utf-16-be")}
        for name, data in encodings.items():
            for piece, chunk, jobs in ((10, 3, 1), (18, 100, 2), (34, 7, 3)):
                with self.subTest(name, piece=piece, chunk=chunk, jobs=jobs):
                    result = self.check("--jobs", jobs, input=data, env=dict(
                        self.env, URDUSPELL_LINE_PIECE_BYTES=str(piece),
                        URDUSPELL_CHUNK_BYTES=str(chunk)))
                    self.assertEqual(result.stderr, b"")
                    self.assertEqual(result.stdout, whole.stdout)

    def test_an_input_that_goes_bad_partway_keeps_its_reports_before_the_fault(self):
        # The lines before the fault's line are reported, however the input is cut into chunks
        # (tiny ones, or the default, which takes it whole); the rest of that input is passed over
        # and the next input is checked.
        head = "یہ کتاپ\nاچھی ہے\n".encode()
        cases = [  # name, bytes after the two good lines, read from standard input, message
            ("latin1.txt", b"\xe9t\xe9\n" + "زبن\n".encode(), False, "malformed byte on line 3"),
            ("latin1-stdin", b"\xe9t\xe9\n" + "زبن\n".encode(), True, "malformed byte on line 3"),
            ("binary.txt", b"\x00\x01\n" + "زبن\n".encode(), False, "binary file, not checked"),
            ("binary-stdin", b"\x00\x01\n" + "زبن\n".encode(), True, "binary file, not checked"),
            ("odd-utf16.txt", None, True, "odd number of bytes"),
        ]
        good = self.tmp("good.txt")
        good.write_text("زبن\n")
        for (name, tail, stdin, message), chunk in itertools.product(cases, ["8", None]):
            env = dict(self.env, URDUSPELL_CHUNK_BYTES=chunk) if chunk else self.env
            with self.subTest(name, chunk=chunk):
                if tail is None:
                    data = b"\xff\xfe" + "یہ کتاپ\nاچھی ہے\n".encode("utf-16-le") + b"\x2a"
                else:
                    data = head + tail
                path = self.tmp(name)
                path.write_bytes(data)
                if stdin:
                    path, result = "<stdin>", self.check("-", good, input=data, env=env)
                else:
                    result = self.check(path, good, env=env)
                self.assertExit(result, 2)
                self.assertEqual(result.stdout.decode(),
                                 f"{path}:1:4: کتاپ: کتاب\n{good}:1:1: زبن: زبان\n")
                errors = result.stderr.decode().splitlines()
                self.assertEqual(len(errors), 1, errors)
                self.assertTrue(errors[0].startswith(f"urduspell: {path}: "), errors)
                self.assertIn(message, errors[0])

    def test_progress_bar_on_a_terminal_leaves_the_reports_alone(self):
        # A megabyte or more of input shows a progress bar on stderr when it is a terminal; it is
        # erased at the end, and the reports come out whole, also on the same terminal.
        path = self.tmp("large.txt")
        path.write_text(TEXT * (1 + (1 << 20) // len(TEXT.encode())))
        plain = self.check("--jobs", 2, path)
        for shared in (False, True):
            with self.subTest(stdout_on_the_terminal=shared):
                stdout, shown, status = self.run_on_terminal(path, shared)
                self.assertEqual(status, 1)
                self.assertIn(b"urduspell: checking [", shown)
                self.assertIn(b" MB)", shown)
                self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-80:])
                if shared:  # without the bar and the terminal's CR LF line ends
                    stdout = re.sub(rb"\rurduspell: checking [^\r]*", b"", shown)
                    stdout = stdout.replace(b"\r\x1b[K", b"").replace(b"\r\n", b"\n")
                self.assertEqual(stdout, plain.stdout)

    def run_on_terminal(self, path, stdout_too):
        """Checks `path` with stderr (and stdout_too) on a terminal: (stdout, terminal, status)."""
        try:
            controller, terminal = pty.openpty()
        except OSError as e:  # a container or chroot without /dev/pts
            self.skipTest(f"no pseudo-terminal: {e}")
        try:
            child = subprocess.Popen([CLI, "--data", self.mini, "check", "--jobs", "2", path],
                                     env=self.env, stdin=subprocess.DEVNULL, stderr=terminal,
                                     stdout=terminal if stdout_too else subprocess.PIPE)
            os.close(terminal)
            stdout = b""
            if not stdout_too:
                with child.stdout:
                    stdout = child.stdout.read()
            shown = b""
            while True:
                try:
                    data = os.read(controller, 65536)
                except OSError:  # the terminal is gone with the child
                    break
                if not data:
                    break
                shown += data
            child.wait(timeout=120)
        finally:
            os.close(controller)
        return stdout, shown, child.returncode

    def test_shipped_sample_with_the_default_data(self):
        # No --data: the default data set is found from the build tree without configuration.
        expected = [  # line, column, misspelled word, the word meant
            (1, 9, "لالجی", "لالچی"), (3, 12, "مطابک", "مطابق"), (3, 72, "مراٹی", "مراٹھی"),
            (4, 26, "کہانیان", "کہانیاں"), (4, 102, "تجربا", "تجربہ"), (5, 55, "اداکاڑی", "اداکاری"),
        ]
        result = self.run_cli("check", "--json", SAMPLE)
        self.assertExit(result, 1)
        reports = [json.loads(line) for line in result.stdout.decode().splitlines()]
        self.assertEqual([(r["line"], r["column"], r["word"]) for r in reports],
                         [(line, column, word) for line, column, word, _ in expected])
        for report, (_, _, _, meant) in zip(reports, expected):
            self.assertIn(meant, report["suggestions"])


class SpacesTest(CliTestCase):
    """Words run together (a space left out) and split apart (a space typed inside)."""

    def test_split_and_join_in_text_and_json(self):
        path = self.tmp("spaces.txt")
        # A run-together pair; a word split by a space; two words meant apart (correct, and not
        # joined); a run-together pair behind punctuation; a pair with a zero-width non-joiner
        # where they meet, which counts as a character of the line.
        path.write_text("یہ اردوزبان ہے\nکتا ب اچھی ہے\nکتاب ہے\n(گھرپانی)\n"
                        "یہ ایک\u200cکتاب اردوزبان\n")
        expected = [  # line, column, the text at fault, the first suggestion
            (1, 4, "اردوزبان", "اردو زبان"),
            (2, 1, "کتا ب", "کتاب"),
            (4, 2, "گھرپانی", "گھر پانی"),
            (5, 4, "ایک\u200cکتاب", "ایک کتاب"),
            (5, 13, "اردوزبان", "اردو زبان"),
        ]
        text = self.run_cli("--data", self.mini, "check", path)
        self.assertExit(text, 1)
        lines = text.stdout.decode().splitlines()
        self.assertEqual(len(lines), len(expected), lines)
        for line, (number, column, word, first) in zip(lines, expected):
            self.assertRegex(line, f"^{path}:{number}:{column}: {word}: {first}(, |$)")
        json_lines = self.run_cli("--data", self.mini, "check", "--json", path)
        reports = [json.loads(line) for line in json_lines.stdout.decode().splitlines()]
        self.assertEqual([(r["line"], r["column"], r["word"], r["suggestions"][0])
                          for r in reports], expected)
        self.assertEqual(list(reports[1]), ["file", "line", "column", "word", "suggestions"])
        # List mode names words for editors to look up again: the misspelled token alone.
        listed = self.run_cli("--data", self.mini, "-l", path)
        self.assertEqual(listed.stdout.decode().splitlines(),
                         ["اردوزبان", "کتا", "گھرپانی", "ایک\u200cکتاب", "اردوزبان"])

    def test_split_through_suggest(self):
        result = self.run_cli("--data", self.mini, "suggest", "اردوزبان", "کتاب")
        self.assertExit(result, 1)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["اردوزبان: اردو زبان", "کتاب: ok"])

    def test_run_together_words_of_the_default_data(self):
        # After a letter that does not join, the missing space cannot be seen.
        cases = {"کاخصوصی": "کا خصوصی", "سےپہلے": "سے پہلے", "ویسےہی": "ویسے ہی",
                 "اورجو": "اور جو"}
        result = self.run_cli("check", "--json", input=" ".join(cases).encode())
        self.assertExit(result, 1)
        reports = [json.loads(line) for line in result.stdout.decode().splitlines()]
        self.assertEqual({r["word"]: r["suggestions"][0] for r in reports}, cases)
        for report in reports:
            self.assertLessEqual(len(report["suggestions"]), 10)


class SuggestTest(CliTestCase):
    def test_one_line_per_word(self):
        stretched = "کتا" + "\u0640" * 18 + "پ"  # 22 code units, four letters
        words = ["کتاب", "کتاپ", "ظظظ", "word", "کتاب" * 6, stretched, "۱۲۳کتاپ", "کتاب.اردو",
                 "کتا3ب", "کتaاب"]
        result = self.run_cli("--data", self.mini, "suggest", *words)
        self.assertExit(result, 1)
        self.assertEqual(result.stdout.decode().splitlines(), [
            "کتاب: ok",
            "کتاپ: کتاب",
            "ظظظ: no suggestions",
            "word: not checked (no Urdu letter)",
            "کتاب" * 6 + ": not checked (longer than 20 characters)",
            stretched + ": کتاب",
            "۱۲۳کتاپ: ۱۲۳کتاب",  # the number kept
            "کتاب.اردو: ok",
            "کتا3ب: کتاب",  # a stray key inside the word: flagged, though the library reads past it
            "کتaاب: کتاب",
        ])

    def test_exit_status_and_json(self):
        result = self.run_cli("--data", self.mini, "suggest", "کتاب", "یہ")
        self.assertExit(result, 0)
        result = self.run_cli("--data", self.mini, "suggest", "--json", "کتاپ")
        self.assertExit(result, 1)
        self.assertEqual(json.loads(result.stdout),
                         {"word": "کتاپ", "checked": True, "ok": False, "suggestions": ["کتاب"]})


class CommandLineTest(CliTestCase):
    def test_usage(self):
        cases = [  # arguments, exit status, text expected on stdout or stderr
            (["--help"], 0, "suggest"),
            (["--version"], 0, "urduspell 0."),
            (["--no-such-option"], 2, "no-such-option"),
            (["suggest"], 2, "words"),
            (["--jobs", "0", "check"], 2, "jobs"),
            (["-d", "no_such_set", "check"], 2, 'no data set named "no_such_set"'),
            (["--data", "/nonexistent", "check"], 2, "no config.ini in the data folder /nonexistent"),
            (["-a", "-l"], 2, "choose one of -a and -l"),
        ]
        for args, status, text in cases:
            with self.subTest(args=args):
                result = self.run_cli(*args)
                self.assertExit(result, status)
                self.assertIn(text, (result.stdout + result.stderr).decode())

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full")
    def test_output_that_cannot_be_written_is_an_error(self):
        # A full disk loses the reports: exit 2, not the verdict on the text. The help and the
        # version lines are output like any other.
        for args in (["check", "-"], ["-l"], ["-a"], ["suggest", "کتاپ"], ["--help"],
                     ["check", "--help"], ["--version"], ["-v"], ["-vv"]):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                result = subprocess.run([CLI, "--data", self.mini, *args], input="کتاپ\n".encode(),
                                        stdout=full, stderr=subprocess.PIPE, env=self.env,
                                        timeout=60)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(b"cannot write the output", result.stderr)

    def test_library_failure_shows_its_formatted_message(self):
        broken = shutil.copytree(self.mini, self.home / "broken")
        alphabet = broken / "alphabet.txt"
        alphabet.write_bytes(alphabet.read_bytes()[2:])  # no byte-order mark
        result = self.run_cli("--data", broken, "suggest", "کتاب")
        self.assertExit(result, 2)
        message = result.stderr.decode()
        self.assertTrue(message.startswith("urduspell: Error Code (0x10) in "), message)
        self.assertIn("File is not Unicode based.", message)
        self.assertEqual(message.count("\n"), 1)

    def test_a_word_list_without_its_count_line_is_named_as_the_fault(self):
        broken = shutil.copytree(self.mini, self.home / "nocount")
        words = broken / "wordlist.txt"
        text = words.read_bytes()[2:].decode("utf-16-le")
        words.write_bytes(b"\xff\xfe" + text.split("\n", 1)[1].encode("utf-16-le"))
        result = self.run_cli("--data", broken, "suggest", "کتاب")
        self.assertExit(result, 2)
        self.assertEqual(result.stderr.decode(),
                         f"urduspell: the data set in {broken} holds no dictionary to build: its "
                         "word list has no count line or a count below 3, or its alphabet is "
                         "empty\n")


if __name__ == "__main__":
    main()
