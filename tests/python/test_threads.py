"""Checkers used from many threads: one checker shared (its calls take turns), and a checker per
thread (they run at once, the interpreter lock released). Either way each answer must be the one a
single thread gets; a race in the engine, the word splitter or the added words would show as a
wrong or missing answer, or a crash."""

import os
import threading

import urduspell
from conftest import SOURCE_DIR

TEXT = (SOURCE_DIR / "data" / "samples" / "sample.txt").read_text(encoding="utf-8") * 20
WORDS = ["کتاب", "کتاپ", "پاکستن", "اردوو", "زبن", "hello", "ویسےہی", "مو", "جود"]
THREADS = 6
ROUNDS = int(os.environ.get("URDUSPELL_THREAD_ROUNDS", "8"))


def answers(checker):
    return ([(i.word, i.start, i.end, i.suggestions) for i in checker.check_text(TEXT)],
            [(w, checker.check(w), checker.suggest(w)) for w in WORDS])


def run_threads(work):
    failures = []

    def guarded(index):
        try:
            work(index)
        except BaseException as e:  # noqa: B902  (reported to the main thread)
            failures.append(e)

    threads = [threading.Thread(target=guarded, args=(i,)) for i in range(THREADS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []


def test_one_checker_shared_by_threads_answers_as_one_thread_does(checker):
    expected = answers(checker)
    assert expected[0], "the sample text must have misspellings to compare"
    results = [[] for _ in range(THREADS)]

    def work(index):
        for round in range(ROUNDS):
            results[index].append(answers(checker))
            # Words added meanwhile (never in the text) must not disturb the others' answers.
            checker.add_word(f"ظظظ{index}{round}")

    run_threads(work)
    for per_thread in results:
        assert per_thread == [expected] * ROUNDS


def test_checkers_of_their_own_answer_alike(mini_data):
    reference = urduspell.Checker(mini_data)
    expected = answers(reference)
    results = [None] * THREADS

    def work(index):
        own = urduspell.Checker(mini_data)  # engines set up at once: the folder lock is shared
        results[index] = [answers(own) for _ in range(ROUNDS)]

    run_threads(work)
    assert results == [[expected] * ROUNDS] * THREADS
