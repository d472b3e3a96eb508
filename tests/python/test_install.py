"""`pip install --no-build-isolation ./python` into a fresh target, with no index: the package then
works in an interpreter that sees nothing of the build tree (its extension carries the library, its
data set travels with it, derived files go to the per-user cache)."""

import os
import shutil
import subprocess
import sys
import tarfile

from conftest import CLI, SOURCE_DIR

PROBE = """
import pathlib, sys, urduspell
package = pathlib.Path(urduspell.__file__).parent
assert package.is_relative_to(pathlib.Path(sys.argv[1])), package
assert urduspell.default_data() == package / "data" / "ur"
checker = urduspell.Checker()
assert checker.check("کتاب") is True
assert checker.check("کتاپ") is False
assert checker.suggest("کتاپ")[0] == "کتاب"
print(sorted(p.name for p in (package / "data" / "ur").iterdir()))
"""


def test_pip_installs_a_package_that_stands_alone(tmp_path, private_home):
    target = tmp_path / "site"
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["PIP_DISABLE_PIP_VERSION_CHECK"] = "1"
    subprocess.run([sys.executable, "-m", "pip", "install", "--no-build-isolation", "--no-index",
                    "--quiet", "--target", str(target), str(SOURCE_DIR / "python")],
                   env=env, cwd=tmp_path, check=True, timeout=1200)

    env.update(PYTHONPATH=str(target), XDG_CACHE_HOME=str(tmp_path / "cache"))
    probe = subprocess.run([sys.executable, "-s", "-c", PROBE, str(target)], env=env,
                           cwd=tmp_path, capture_output=True, text=True, timeout=300)
    assert probe.returncode == 0, probe.stderr
    # The data set's source files only; its derived files were built in the cache.
    assert probe.stdout.split() and ".hash" not in probe.stdout and ".lists" not in probe.stdout
    assert list((tmp_path / "cache" / "urduspell" / "sets").iterdir())

    extension = next((target / "urduspell").glob("_urduspell*.so"))
    needed = subprocess.run(["ldd", str(extension)], capture_output=True, text=True).stdout
    assert "liburduspell" not in needed and "not found" not in needed, needed

    if CLI:
        text = tmp_path / "a.txt"
        text.write_text("یہ کتاپ اچھی ہے\nمیں اردوو پڑھتا ہوں\n", encoding="utf-8")
        expected = subprocess.run([CLI, "check", "--json", "a.txt"], cwd=tmp_path,
                                  capture_output=True, timeout=300)
        actual = subprocess.run([sys.executable, "-s", "-m", "urduspell.corpus", "--workers", "1",
                                 "a.txt"], env=env, cwd=tmp_path, capture_output=True, timeout=300)
        assert (actual.returncode, actual.stdout) == (expected.returncode, expected.stdout), \
            actual.stderr


def test_a_source_distribution_carries_what_the_build_needs(tmp_path):
    # Built from an sdist (as `python -m build` and package indexes build), the package has no
    # project one folder up: the sdist carries it. Configuring the extension's build from the
    # unpacked sdist finds every file it names; the build itself is the one tested above.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    subprocess.run([sys.executable, "setup.py", "-q", "egg_info", "--egg-base", str(tmp_path),
                    "sdist", "--dist-dir", str(tmp_path)], cwd=SOURCE_DIR / "python", env=env,
                   check=True, capture_output=True, timeout=300)
    [archive] = tmp_path.glob("urduspell-*.tar.gz")
    with tarfile.open(archive) as sdist:
        sdist.extractall(tmp_path / "unpacked")  # made just now, by the project itself
    [unpacked] = (tmp_path / "unpacked").iterdir()
    project = unpacked / "project"
    assert sorted(p.name for p in (project / "data" / "ur").iterdir()) == sorted(
        p.name for p in (SOURCE_DIR / "data" / "ur").iterdir()
        if p.suffix in (".ini", ".txt") or p.name in ("README.md", "NOTICE"))
    # With Ninja where there is one, as setup.py builds (a machine may have no make).
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    configured = subprocess.run(
        ["cmake", "-S", str(project), "-B", str(tmp_path / "build"), *generator,
         f"-DURDUSPELL_PYTHON={sys.executable}", "-DURDUSPELL_BUILD_PYTHON=ON",
         "-DURDUSPELL_BUILD_TESTS=OFF", "-DURDUSPELL_BUILD_TOOLS=OFF",
         "-DURDUSPELL_BUILD_BENCH=OFF"], capture_output=True, text=True, timeout=300)
    assert configured.returncode == 0, configured.stdout + configured.stderr
    assert (tmp_path / "build" / "python").is_dir()  # the extension's part was configured
