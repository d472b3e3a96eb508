"""urduspell.Checker as a Python user meets it: words, texts, added words, errors, pickling."""

import os
import pickle
import shutil

import pytest

import urduspell


def test_default_data_set_answers_and_corrects(checker):
    assert checker.check("کتاب") is True
    assert checker.check("کتاپ") is False
    assert checker.suggest("کتاپ")[0] == "کتاب"
    assert checker.suggest("کتاب") == []
    # A number or punctuation written against a word is kept around its corrections.
    assert checker.suggest("۱۲۳کتاپ")[0] == "۱۲۳کتاب"
    assert checker.suggest("کتاب،کتاپ")[0] == "کتاب،کتاب"
    assert checker.check("کتاب.اردو") is True
    # After a number, the year sign run together with the next word: the two apart first.
    assert checker.suggest("۱۹۴۷ءمیں")[0] == "۱۹۴۷ء میں"
    [issue] = checker.check_text("۱۹۴۷ءمیں")
    assert (issue.word, issue.start, issue.suggestions[0]) == ("ءمیں", 4, "ء میں")
    assert checker.data == urduspell.default_data()
    assert (checker.data / "config.ini").is_file()


@pytest.mark.parametrize("word", [
    "", "hello", "2024", "،", "۔",
    "ک" * 21,  # longer than the library looks: passed over, as the command-line tool does
])
def test_words_that_are_not_checked_need_no_correction(checker, word):
    assert checker.check(word)
    assert checker.suggest(word) == []


# Offsets count code points, as Python does: an emoji is one character here but two UTF-16 units
# in the library, a lone surrogate one of each.
@pytest.mark.parametrize("text, expected", [
    ("یہ کتاپ اچھی ہے", [("کتاپ", 3, 7)]),
    ("😀 کتاپ", [("کتاپ", 2, 6)]),
    ("😀😀😀 یہ کتاپ 😀 کتاپ", [("کتاپ", 7, 11), ("کتاپ", 14, 18)]),
    ("\ud800 کتاپ", [("کتاپ", 2, 6)]),
    ("ABC\r\nکتاپ\r\n", [("کتاپ", 5, 9)]),
    ("کتاب اچھی", []),
    ("", []),
])
def test_check_text_finds_misspellings_at_python_offsets(checker, text, expected):
    issues = checker.check_text(text)
    assert [(i.word, i.start, i.end) for i in issues] == expected
    for issue in issues:
        assert text[issue.start:issue.end] == issue.word
        assert issue.suggestions == checker.suggest(issue.word)


def test_words_run_together_and_split_apart_as_the_tool_reports_them(mini_data):
    checker = urduspell.Checker(mini_data)
    # A run-together pair (after an emoji: two UTF-16 units, one character), a word split by a
    # space (one issue over both tokens), two words meant apart, a pair behind punctuation, a pair
    # with a zero-width non-joiner where they meet.
    text = "😀 یہ اردوزبان ہے\nکتا ب اچھی ہے\nکتاب ہے\n(گھرپانی)\nیہ ایک\u200cکتاب\n"
    expected = [("اردوزبان", "اردو زبان"), ("کتا ب", "کتاب"), ("گھرپانی", "گھر پانی"),
                ("ایک\u200cکتاب", "ایک کتاب")]
    assert [(i.word, i.start, i.end, i.suggestions[0]) for i in checker.check_text(text)] == \
        [(word, text.index(word), text.index(word) + len(word), first) for word, first in expected]
    assert checker.suggest("اردوزبان")[0] == "اردو زبان"
    assert checker.check("کتاب") and not checker.check("اردوزبان")


def test_added_words_are_accepted_by_that_checker_only(mini_data):
    first, second = urduspell.Checker(mini_data), urduspell.Checker(mini_data)
    first.add_word("کتاپ")
    assert first.check("کتاپ") and first.check_text("یہ کتاپ") == []
    assert not second.check("کتاپ")
    assert second.suggest("کتاپ") == ["کتاب"]


@pytest.mark.parametrize("encoding", ["utf-8", "utf-16"])
def test_personal_dictionary_words_are_accepted(mini_data, tmp_path, encoding):
    personal = tmp_path / "personal.dic"
    personal.write_bytes("کتاپ\r\n  زبن \n".encode(encoding))
    checker = urduspell.Checker(mini_data, personal=personal)
    assert checker.check("کتاپ") and checker.check("زبن")
    assert not checker.check("اردوو")


def test_checkers_travel_by_pickle_with_their_words(mini_data):
    checker = urduspell.Checker(mini_data)
    checker.add_word("کتاپ")
    copy = pickle.loads(pickle.dumps(checker))
    assert copy.data == checker.data
    assert copy.check("کتاپ") and not copy.check("اردوو")


def test_missing_data_folder_is_an_error_without_a_library_code(tmp_path):
    with pytest.raises(urduspell.Error) as caught:
        urduspell.Checker(tmp_path / "nowhere")
    assert caught.value.code is None
    assert "no config.ini in the data folder" in str(caught.value)


def test_damaged_data_file_raises_the_library_code_and_message(mini_data, tmp_path):
    damaged = tmp_path / "damaged"
    damaged.mkdir()
    for f in mini_data.iterdir():
        (damaged / f.name).write_bytes(f.read_bytes())
    (damaged / "wordlist.txt").write_bytes(b"")
    with pytest.raises(urduspell.DataFileError) as caught:
        urduspell.Checker(damaged)
    error = caught.value
    assert isinstance(error, urduspell.Error)
    assert error.code == 0x10
    assert error.message and error.message in str(error)
    assert str(error).startswith("Error Code (0x10) in ")
    # Errors cross process boundaries (a Dask worker's reaches the client) intact.
    copy = pickle.loads(pickle.dumps(error))
    assert (type(copy), copy.code, copy.message, str(copy)) == \
        (type(error), error.code, error.message, str(error))


def test_file_names_need_not_be_utf8(mini_data, tmp_path):
    # Linux file names are bytes: Python hands such a name over as a str with lone surrogates.
    folder = tmp_path / os.fsdecode(b"data-\xff")
    shutil.copytree(mini_data, folder)
    assert not urduspell.Checker(folder).check("کتاپ")
    # ...and a message naming one is still the package's error, the bytes shown as U+FFFD.
    config = (folder / "config.ini").read_bytes()
    (folder / "config.ini").write_bytes(config.replace(b"wordlist.txt", b"w\xf6rter.txt"))
    with pytest.raises(urduspell.Error, match="w\ufffdrter.txt"):
        urduspell.Checker(folder)


def test_personal_dictionary_that_is_not_text_is_an_error(mini_data, tmp_path):
    personal = tmp_path / "personal.dic"
    personal.write_bytes(b"\x89PNG\x00\x00")
    with pytest.raises(urduspell.Error, match="binary file") as caught:
        urduspell.Checker(mini_data, personal=personal)
    assert caught.value.code is None


@pytest.mark.parametrize("call, argument", [
    ("check", 3), ("suggest", None), ("check_text", b"bytes"), ("add_word", ["a"])])
def test_non_strings_are_type_errors(checker, call, argument):
    with pytest.raises(TypeError):
        getattr(checker, call)(argument)


def test_type_hints_ship_with_the_package():
    from pathlib import Path
    package = Path(urduspell.__file__).parent
    assert (package / "py.typed").is_file()
    assert (package / "_urduspell.pyi").is_file()
