"""Shared pieces of the Python module's tests.

The tests import the package staged in the build tree (PYTHONPATH, set by ctest) and run in a
private home: XDG_CACHE_HOME and XDG_DATA_HOME point into a temporary folder for the whole session
(Dask workers and the command-line tool inherit them), so the data sets' working folders are built
once per session and nothing of the user's is read or touched.
"""

import os
import sys
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("URDUSPELL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CLI = os.environ.get("URDUSPELL_CLI", "")

sys.path.insert(0, str(SOURCE_DIR / "tests" / "tools"))
from cliutil import write_mini_data  # noqa: E402  (the command-line tests' small data set)


@pytest.fixture(scope="session", autouse=True)
def private_home(tmp_path_factory):
    home = tmp_path_factory.mktemp("home")
    saved = {k: os.environ.get(k) for k in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "LC_ALL")}
    os.environ.update(XDG_CACHE_HOME=str(home / "cache"), XDG_DATA_HOME=str(home / "share"),
                      LC_ALL="C.UTF-8")
    yield home
    for key, value in saved.items():
        if value is None:
            os.environ.pop(key, None)
        else:
            os.environ[key] = value


@pytest.fixture(scope="session")
def mini_data(private_home):
    """A data set of fifteen words (tests/tools/cliutil.py), so suggestions are few and known."""
    return write_mini_data(private_home / "mini")


@pytest.fixture(scope="session")
def checker():
    import urduspell
    return urduspell.Checker()
