"""Pipe mode (-a), list mode (-l), -v/-vv and -D, driven the way editors drive them.

The client side modelled here is Emacs's ispell.el and flyspell.el: ispell-check-version runs
`-vv` and parses the version line; with a "(but really Hunspell X)" line it runs `-D -a
<null device>` and keeps the absolute paths (a path ending in .aff names the loaded dictionary,
any other needs "<path>.aff" beside it); it starts `-a "" -d NAME -i UTF-8`, waits for a line
beginning "@(#) ", and sends commands and "^"-prefixed text lines; flyspell checks one word with
"%" and "^WORD" and checks large regions with `-l -d NAME -i UTF-8`, which must exit with 0.
"""

import os
import re
import subprocess
from pathlib import Path

from cliutil import CLI, CliTestCase, SAMPLE, main


# name, lines sent after start-up, lines expected after the version line. Data: the small set.
SESSIONS = [
    ("flyspell word, misspelled", ["%", "^کتاپ"], ["& کتاپ 1 1: کتاب", ""]),
    ("flyspell word, correct", ["%", "^اردو"], ["*", ""]),
    ("no suggestion", ["^ظظظ"], ["# ظظظ 1", ""]),
    ("ispell-region line, terse", ["!", "^یہ کتاپ ظظظ ہے"], ["& کتاپ 1 4: کتاب", "# ظظظ 9", ""]),
    ("normal mode answers every word", ["^یہ کتاپ"], ["*", "& کتاپ 1 4: کتاب", ""]),
    ("back to normal after terse", ["!", "%", "^یہ"], ["*", ""]),
    ("verbose mode", ["`", "^یہ"], ["* یہ", ""]),
    ("text without the ^ prefix", ["کتاپ"], ["& کتاپ 1 0: کتاب", ""]),
    ("offsets count characters", ["^کتاپ\t\tاردوو"], ["& کتاپ 1 1: کتاب", "& اردوو 1 7: اردو", ""]),
    ("offsets after Latin text", ["^ABC é 12 کتاپ"], ["& کتاپ 1 10: کتاب", ""]),
    ("^ protects a line starting with a command", ["^*کتاپ"], ["& کتاپ 1 2: کتاب", ""]),
    ("Windows line ends", ["^کتاپ\r"], ["& کتاپ 1 1: کتاب", ""]),
    ("only Latin and numbers", ["^Hello 123 ۱۲۳"], [""]),
    # A number glued to a word is no part of it: a suggestion replaces the word. Latin letters
    # are, as editors delimit words (they replace their whole word with the suggestion chosen):
    # they are named with the misspelling and kept in its suggestions.
    ("digits and Latin glued to a word", ["!", "^۱۲۳کتاپ testکتاپ کتاپ2020اردوو کتاپok"],
     ["& کتاپ 1 4: کتاب", "& testکتاپ 1 9: testکتاب", "& کتاپ 1 18: کتاب",
      "& اردوو 1 26: اردو", "& کتاپok 1 32: کتابok", ""]),
    ("a direction mark between Latin letters and the word, as editors are told",
     ["!", "^یہ test\u200eکتاپ ہے"], ["& test\u200eکتاپ 1 4: test\u200eکتاب", ""]),
    ("letters of a script ICU parts from Urdu: each word named once, offsets in order",
     ["!", "^x中کتاب中کتاپ", "^کتاپ中کتاپ"],
     ["& 中کتاپ 1 7: 中کتاب", "", "& کتاپ中 1 1: کتاب中", "& کتاپ 1 6: کتاب", ""]),
    # An editor sends a word to accept or add as it named it: its Urdu word is what is kept.
    ("accepting the word as named", ["@testکتاپ", "^testکتاپ کتاپ"], ["*", "*", ""]),
    ("adding the word as named", ["*testکتاپ", "^کتاپ"], ["*", ""]),
    ("empty line", ["^"], [""]),
    ("accept for the session", ["@کتاپ", "^کتاپ"], ["*", ""]),
    ("add to the personal dictionary", ["*کتاپ", "^کتاپ"], ["*", ""]),
    ("add in lower case (same for Urdu)", ["&کتاپ", "^کتاپ"], ["*", ""]),
    ("two words run together: the split is a suggestion with a space", ["^یہ اردوزبان"],
     ["*", "& اردوزبان 1 4: اردو زبان", ""]),
    ("a zero-width non-joiner where they meet: the split has a space for it", ["^یہ ایک\u200cکتاب"],
     ["*", "& ایک\u200cکتاب 2 4: ایک کتاب, کتاب", ""]),
    ("formatter and character set commands", ["+", "-", "~tex", "+tex", "^کتاپ"],
     ["& کتاپ 1 1: کتاب", ""]),
]


class PipeModeTest(CliTestCase):
    def pipe(self, lines, *args):
        data = "".join(line + "\n" for line in lines).encode()
        return self.run_cli("-a", "", "--data", self.mini, "-i", "UTF-8", *args, input=data)

    def test_sessions(self):
        for name, sent, expected in SESSIONS:
            with self.subTest(name):
                result = self.pipe(sent, "-p", self.tmp("unused.dic"))
                self.assertExit(result, 0)
                lines = result.stdout.decode().split("\n")
                self.assertTrue(lines[0].startswith("@(#) "), lines[0])
                self.assertEqual(lines[1:-1], expected)
                self.assertEqual(lines[-1], "")

    def test_a_long_line_is_answered_in_pieces_as_a_whole(self):
        # A line longer than a piece (URDUSPELL_LINE_PIECE_BYTES, a megabyte by default) is read
        # in pieces cut between words, as `check` reads it: the same answers, offsets counted
        # from the start of the line, one empty line at its end; a command line longer than a
        # piece stays a command, and the line after a cut exactly at its end is answered whole.
        text = "^" + "\t".join(["یہ کتاپ اچھی ہے", "کتاپ!زبن(کتاپ)", "😀" * 9 + " ظظظ زبن"] * 3)
        sent = ["!", text, "@" + "ظ" * 20, "%", text[:5], "^زبن"]
        whole = self.pipe(sent)
        self.assertExit(whole, 0)
        answers = whole.stdout.decode().split("\n")[1:]
        self.assertEqual(answers[:3],
                         ["& کتاپ 1 4: کتاب", "& کتاپ 1 17: کتاب", "& زبن 1 22: زبان"])
        self.assertEqual(answers.count(""), 3 + 1)  # one after each text line, and the last
        for piece in (10, 17, 40):
            with self.subTest(piece=piece):
                result = self.run_cli(
                    "-a", "--data", self.mini, input="".join(l + "\n" for l in sent).encode(),
                    env=dict(self.env, URDUSPELL_LINE_PIECE_BYTES=str(piece)))
                self.assertEqual(result.stdout, whole.stdout)
                self.assertEqual(result.stderr, b"")

    def test_answers_arrive_before_the_next_line_is_sent(self):
        # An editor waits for the empty line that ends each answer before sending more.
        process = subprocess.Popen([CLI, "-a", "--data", self.mini], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, env=self.env)
        try:
            self.assertTrue(process.stdout.readline().startswith(b"@(#) "))
            for word, first in (("کتاپ", "& کتاپ 1 1: کتاب\n"), ("اردو", "*\n")):
                process.stdin.write(f"^{word}\n".encode())
                process.stdin.flush()
                self.assertEqual(process.stdout.readline().decode(), first)
                self.assertEqual(process.stdout.readline(), b"\n")
        finally:
            process.stdin.close()
            process.wait(timeout=30)
            process.stdout.close()

    def test_personal_dictionary_is_saved_by_hash(self):
        personal = self.tmp("personal.dic")
        personal.write_bytes("ظظظ".encode())  # no line end after the last word
        # A word is written once, however often it is added, and never when the file has it.
        result = self.pipe(["*کتاپ", "*اردوو", "&کتاپ", "*ظظظ", "@زبن", "#"], "-p", personal)
        self.assertExit(result, 0)
        self.assertEqual(personal.read_text().split("\n"), ["ظظظ", "کتاپ", "اردوو", ""])
        # A new session accepts the saved words but not the session-only one, and saving them
        # again (with a vowel mark, too) leaves the file as it is.
        result = self.pipe(["!", "^کتاپ اردوو زبن ظظظ", "*کتاپ", "*ا\u064Fردوو", "#"],
                           "-p", personal)
        self.assertEqual(result.stdout.decode().split("\n")[1:], ["& زبن 1 12: زبان", "", ""])
        self.assertEqual(personal.read_text().split("\n"), ["ظظظ", "کتاپ", "اردوو", ""])

    def test_a_word_with_control_characters_is_not_saved(self):
        # Garbage sent as a word to add would leave a file that every later session refuses.
        personal = self.tmp("personal.dic")
        result = self.pipe(["*کت\0اپ", "*کت\x1bاپ", "*اردوو", "#"], "-p", personal)
        self.assertExit(result, 0)
        self.assertIn(b"not added to the personal dictionary", result.stderr)
        self.assertEqual(personal.read_text(), "اردوو\n")
        self.assertExit(self.pipe(["^اردوو"], "-p", personal), 0)

    def test_words_added_without_hash_are_not_saved(self):
        personal = self.tmp("personal.dic")
        self.pipe(["*کتاپ"], "-p", personal)
        self.assertFalse(personal.exists())

    def test_arguments_that_clients_pass(self):
        cases = [
            ["-a", "", "-d", "ur", "-i", "UTF-8"],         # Emacs with a dictionary
            ["-a", "-m", "-B", "-d", "ur_PK", "-i", "utf8"],  # Emacs with plain ispell settings
            ["-a", "-T", "utf8", "-C", "-S", "-W", "3"],
            ["-a", "-d", str(self.mini)],
        ]
        for args in cases:
            with self.subTest(args=args):
                result = self.run_cli(*args, input="^کتاب\n".encode())
                self.assertExit(result, 0)
                self.assertTrue(result.stdout.startswith(b"@(#) "))
                self.assertTrue(result.stdout.endswith(b"\n*\n\n"))

    def test_files_instead_of_standard_input(self):
        first, second = self.tmp("first.txt"), self.tmp("second.txt")
        first.write_text("@کتاپ\n!\n^کتاپ اردوو\n")
        second.write_text("^کتاپ\n")  # starts in normal mode; the accepted word carries over
        result = self.run_cli("-a", "--data", self.mini, first, second)
        self.assertExit(result, 0)
        self.assertEqual(result.stdout.decode().split("\n")[1:],
                         ["& اردوو 1 6: اردو", "", "*", "", ""])
        self.assertEqual(result.stdout.count(b"@(#)"), 1)
        # What cannot be read is said as check says it.
        for name, message in ((first.parent, "Is a directory"),
                              (self.tmp("absent.txt"), "No such file or directory")):
            result = self.run_cli("-a", "--data", self.mini, name)
            self.assertExit(result, 2)
            self.assertEqual(result.stderr.decode(), f"urduspell: {name}: {message}\n")

    def test_unsupported_encoding_is_an_error_before_the_version_line(self):
        result = self.run_cli("-a", "-i", "ISO8859-1", input=b"")
        self.assertExit(result, 2)
        self.assertEqual(result.stdout, b"")
        self.assertIn("UTF-8", result.stderr.decode())


class VersionAndDictionariesTest(CliTestCase):
    def test_version_line_as_emacs_parses_it(self):
        result = self.run_cli("-vv")
        self.assertExit(result, 0)
        text = result.stdout.decode()
        self.assertEqual(len(text.splitlines()), 1)
        self.assertTrue(text.startswith("@(#) "))
        version = re.search(r"([0-9]+\.[0-9.]+)", text).group(1)
        self.assertGreaterEqual([int(x) for x in version.split(".")], [3, 1, 12])
        hunspell = re.search(r"\(but really Hunspell ([0-9]+\.[0-9.]+([-._+ ]?[a-zA-Z0-9]+)?)?\)", text)
        self.assertIsNotNone(hunspell)
        self.assertGreaterEqual([int(x) for x in hunspell.group(1).split(".")], [1, 1, 6])
        self.assertEqual(self.run_cli("-v").stdout.decode().splitlines()[0], text.strip())

    def test_dictionary_list_as_emacs_reads_it(self):
        # Emacs reads the descriptors after -D has ended: where the cache cannot be written, they
        # go to a private folder under the temporary folder instead.
        blocked = self.tmp("a-file")
        blocked.write_text("")
        temp = self.tmp("temp")
        temp.mkdir(exist_ok=True)
        no_cache = dict(self.env, XDG_CACHE_HOME=str(blocked / "cache"), TMPDIR=str(temp))
        for where, env in (("cache", self.env), ("no cache", no_cache)):
            with self.subTest(where):
                result = self.run_cli("-D", "-a", os.devnull, env=env)
                self.assertExit(result, 0)
                lines = re.split(r"[\n\r]+", (result.stdout + result.stderr).decode())
                paths = [line for line in lines if line.startswith("/")]
                loaded = [p for p in paths if p.endswith(".aff")]
                self.assertEqual(len(loaded), 1)
                self.assertEqual(Path(loaded[0]).stem, "ur")
                available = {Path(p).name: p for p in paths
                             if not p.endswith(".aff") and os.path.exists(p + ".aff")}
                self.assertLessEqual({"ur", "ur_PK"}, set(available))
                affix = Path(loaded[0]).read_text()
                self.assertIn("SET UTF-8\n", affix)
                # The characters the library reads past inside a word, as the export lists them.
                self.assertIn("WORDCHARS \u200c\u200d\u2060\u200e\u200f\ufeff\n", affix)
                self.assertIn("SEARCH PATH:", result.stderr.decode())
                if where == "no cache":
                    self.assertEqual(Path(loaded[0]).parent.parent, temp)
                    self.assertEqual(Path(loaded[0]).parent.stat().st_mode & 0o777, 0o700)
        # Every name and path listed selects a data set.
        for name, path in available.items():
            for choice in (name, path):
                with self.subTest(choice=choice):
                    checked = self.run_cli("-d", choice, "-l", input="کتاب کتاپ\n".encode())
                    self.assertExit(checked, 0)

    def test_user_data_sets_are_listed_and_selectable(self):
        own = Path(self.env["XDG_DATA_HOME"]) / "urduspell" / "mini"
        own.parent.mkdir(parents=True, exist_ok=True)
        if not own.exists():
            own.symlink_to(self.mini)
        result = self.run_cli("-D")
        self.assertExit(result, 0)
        self.assertIn("/mini\n", result.stderr.decode())
        result = self.run_cli("-d", "mini", "suggest", "کتاپ")
        self.assertEqual(result.stdout.decode(), "کتاپ: کتاب\n")

    def test_a_data_folder_named_with_a_final_slash_keeps_its_name(self):
        listings = [self.run_cli("-D", "--data", data) for data in (self.mini, f"{self.mini}/")]
        for result in listings:
            self.assertExit(result, 0)
        # Not a nameless "/dicts/.aff".
        self.assertIn(f"/dicts/{self.mini.name}.aff\n", listings[1].stderr.decode())
        self.assertEqual(listings[1].stderr, listings[0].stderr)


class ListModeTest(CliTestCase):
    def test_misspelled_words_once_per_occurrence(self):
        text = "یہ کتاپ اچھی ہے\nکتاپ، اردوو! ABC\r\nظظظ\n"
        for args in (["-l"], ["list"], ["-l", "-d", str(self.mini), "-i", "UTF-8"]):
            with self.subTest(args=args):
                result = self.run_cli("--data", self.mini, *args, input=text.encode())
                self.assertExit(result, 0)
                self.assertEqual(result.stdout.decode(), "کتاپ\nکتاپ\nاردوو\nظظظ\n")
                self.assertEqual(result.stderr, b"")

    def test_words_named_as_an_editor_delimits_them(self):
        # flyspell finds each listed word in the buffer as a whole word of its own delimiting
        # (Latin letters are letters to it) and asks about that word alone.
        text = "یہ testکتاپ اور مطابک بات، ۱۲۳کتاپ\n"
        listed = self.run_cli("-l", "-d", "ur", input=text.encode())
        self.assertExit(listed, 0)
        self.assertEqual(listed.stdout.decode().split(), ["testکتاپ", "مطابک", "کتاپ"])
        piped = self.run_cli("-a", "-d", "ur", input="%\n^testکتاپ\n".encode())
        self.assertIn("& testکتاپ 10 1: testکتاب, ", piped.stdout.decode())

    def test_list_agrees_with_pipe_mode_on_a_large_region(self):
        # The region flyspell would send through -l: the shipped sample, many times over.
        region = SAMPLE.read_text() * 40
        self.assertGreater(len(region), 1000)
        listed = self.run_cli("-l", "-d", "ur", "-i", "UTF-8", input=region.encode())
        self.assertExit(listed, 0)
        listed_words = listed.stdout.decode().splitlines()
        self.assertEqual(listed_words, ["لالجی", "مطابک", "مراٹی", "کہانیان", "تجربا", "اداکاڑی"] * 40)

        # The same region word by word, as flyspell checks the word at point.
        words = region.split()
        session = "".join(f"%\n^{w}\n" for w in words)
        piped = self.run_cli("-a", "", "-d", "ur", "-i", "UTF-8", input=session.encode())
        self.assertExit(piped, 0)
        answers = [line for line in piped.stdout.decode().splitlines()[1:] if line]
        misspelled = [line.split(" ")[1] for line in answers if line[0] in "&#"]
        self.assertEqual(misspelled, listed_words)
        self.assertTrue(all(line == "*" or line[0] in "&#" for line in answers))

        # And line by line, as ispell-region sends it.
        session = "!\n" + "".join(f"^{line}\n" for line in region.splitlines())
        piped = self.run_cli("-a", "-d", "ur", input=session.encode())
        answers = [line for line in piped.stdout.decode().splitlines()[1:] if line]
        self.assertEqual([line.split(" ")[1] for line in answers], listed_words)


if __name__ == "__main__":
    main()
