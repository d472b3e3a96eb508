"""python3 -m urduspell.corpus against `urduspell check --json`: the same bytes on stdout and the
same exit status, whatever the partitions, on one local Dask cluster for the module (its
scheduler is passed with --scheduler) and once on a cluster the command starts itself."""

import os
import subprocess
import sys

import pytest

from conftest import CLI, SOURCE_DIR
from urduspell import corpus

pytestmark = pytest.mark.skipif(not CLI, reason="URDUSPELL_CLI is not set (run through ctest)")

SAMPLE = (SOURCE_DIR / "data" / "samples" / "sample.txt").read_text(encoding="utf-8")
FILES = {
    "a.txt": "یہ کتاپ اچھی ہے\nمیں اردوو پڑھتا ہوں۔ ABC 123\n\nظظظ زبن\n".encode(),
    "b.txt": SAMPLE.encode(),
    # Windows line ends, no final line end, characters outside the BMP before the words, words
    # run together and split apart, a word too long to check.
    "c.txt": ("😀😀 کتاپ کاخصوصی\r\nتویہاں ویسےہی 😀\r\nمو جود اعزا ز\r\n" + "ک" * 25 + " کتاپ")
             .encode(),
    "utf16.txt": b"\xff\xfe" + "کتاپ\r\nیہ زبن ہے\r\n".encode("utf-16-le"),
    "big.txt": (SAMPLE * 40).encode(),
    "empty.txt": b"",
    # For the small data set: run together, split apart, meant apart, behind punctuation.
    "spaces.txt": "یہ اردوزبان ہے\nکتا ب اچھی ہے\nکتاب ہے\n(گھرپانی)\n".encode(),
    # Old Mac line ends: a CR alone ends a line too.
    "cr.txt": "یہ کتاب ہے\rیہ کتاپ ہے\rوہ کتاپ\r\nاردوو\r".encode(),
    # Text that goes bad on line 3: the lines before are checked.
    "partway.txt": "یہ کتاپ\nاچھی ہے\n".encode() + b"\xe9t\n" + "زبن\n".encode(),
}


@pytest.fixture(scope="module")
def corpus_dir(tmp_path_factory):
    folder = tmp_path_factory.mktemp("corpus")
    for name, data in FILES.items():
        (folder / name).write_bytes(data)
    (folder / "image.png").write_bytes(b"\x89PNG\r\n\x1a\n\x00\x00")
    return folder


@pytest.fixture(scope="module")
def scheduler():
    cluster = corpus.local_cluster(2)
    yield cluster.scheduler_address
    cluster.close()


def run(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, timeout=300)


def cli(cwd, *args):
    return run([CLI, "check", "--json", *args], cwd)


def dask(cwd, *args):
    return run([sys.executable, "-m", "urduspell.corpus", *args], cwd)


def assert_same(expected, actual):
    assert actual.stdout == expected.stdout, actual.stderr.decode(errors="replace")
    assert actual.returncode == expected.returncode, actual.stderr.decode(errors="replace")


def test_local_cluster_gives_the_records_of_the_command_line_tool(corpus_dir):
    files = ["a.txt", "b.txt", "c.txt"]
    expected = cli(corpus_dir, *files)
    assert expected.returncode == 1 and expected.stdout.count(b"\n") > 10
    assert_same(expected, dask(corpus_dir, "--partitions", "3", *files))


@pytest.mark.parametrize("partitions", [1, 2, 7, 500])
def test_any_partitioning_gives_the_same_bytes(corpus_dir, scheduler, partitions):
    files = ["a.txt", "big.txt", "empty.txt", "c.txt", "utf16.txt", "cr.txt", "b.txt"]
    assert_same(cli(corpus_dir, *files),
                dask(corpus_dir, "--scheduler", scheduler, "--partitions", str(partitions), *files))


@pytest.mark.parametrize("files, status", [
    (["empty.txt"], 0),
    (["a.txt", "missing.txt", "image.png", "partway.txt", "utf16.txt"], 2),
])
def test_exit_status_and_unreadable_inputs_as_the_tool(corpus_dir, scheduler, files, status):
    expected = cli(corpus_dir, *files)
    actual = dask(corpus_dir, "--scheduler", scheduler, *files)
    assert expected.returncode == status
    assert_same(expected, actual)
    # The tool's own messages, in the same order (Dask may log lines of its own beside them).
    ours = [line for line in actual.stderr.decode().splitlines() if line.startswith("urduspell:")]
    assert ours == expected.stderr.decode().splitlines()


@pytest.mark.skipif(not os.path.exists("/dev/full"), reason="no /dev/full")
def test_output_that_cannot_be_written_is_an_error_as_for_the_tool(corpus_dir, scheduler):
    results = []
    for args in ([CLI, "check", "--json"], [sys.executable, "-m", "urduspell.corpus",
                                             "--scheduler", scheduler]):
        with open("/dev/full", "wb") as full:
            results.append(subprocess.run(args + ["a.txt"], cwd=corpus_dir, stdout=full,
                                          stderr=subprocess.PIPE, timeout=300))
    for result in results:
        assert result.returncode == 2, result.stderr.decode(errors="replace")
        assert "urduspell: cannot write the output: " in result.stderr.decode()


def test_a_run_that_fails_is_an_error_not_a_verdict(corpus_dir, scheduler, monkeypatch, capsys):
    # Whatever stops a run (a worker without this package, a task the cluster gave up on) must
    # not read as "something misspelled".
    def lost(*args, **kwargs):
        raise RuntimeError("a worker went away")
    monkeypatch.setattr(corpus, "run", lost)
    monkeypatch.chdir(corpus_dir)
    assert corpus.main(["--scheduler", scheduler, "a.txt"]) == 2
    assert "urduspell: the run failed: RuntimeError: a worker went away" in capsys.readouterr().err


def test_personal_dictionary_and_data_set_options(corpus_dir, scheduler, mini_data, tmp_path):
    personal = tmp_path / "personal.dic"
    personal.write_bytes("کتاپ\rزبن\n".encode())  # a CR alone ends a line here too
    for args in (["-p", str(personal)], ["--data", str(mini_data)],
                 ["--data", str(mini_data), "-p", str(personal)]):
        files = ["a.txt", "c.txt", "utf16.txt", "spaces.txt", "cr.txt"]
        assert_same(cli(corpus_dir, *args, *files),
                    dask(corpus_dir, "--scheduler", scheduler, *args, *files))


def test_default_personal_dictionary_is_the_tools(corpus_dir, scheduler, private_home):
    personal = private_home / "share" / "urduspell" / "personal.dic"
    personal.parent.mkdir(parents=True, exist_ok=True)
    personal.write_text("اردوو\n", encoding="utf-8")
    try:
        expected = cli(corpus_dir, "a.txt")
        assert "اردوو".encode() not in expected.stdout
        assert_same(expected, dask(corpus_dir, "--scheduler", scheduler, "a.txt"))
    finally:
        personal.unlink()


@pytest.mark.parametrize("text", ["", "a", "ab\n", "one\ntwo\nthree\n", "x\n\n\ny", "line\n" * 50],
                         ids=["empty", "one-letter", "one-line", "three-lines", "blank-lines",
                              "fifty-lines"])
@pytest.mark.parametrize("count", [1, 3, 100])
def test_partitions_cut_at_line_ends_and_keep_line_numbers(text, count):
    inputs = [corpus.Input("first", text), corpus.Input("second", "z\n" + text)]
    parts = corpus.partition(inputs, count)
    assert len(parts) <= count
    pieces = [piece for part in parts for piece in part]
    for index, item in enumerate(inputs):
        own = [(line, chunk) for i, line, chunk in pieces if i == index]
        assert "".join(chunk for _, chunk in own) == item.text
        position = 0
        for line, chunk in own:
            assert line == item.text[:position].count("\n") + 1
            position += len(chunk)
        assert all(chunk.endswith("\n") for _, chunk in own[:-1])
