"""Builds the urduspell package. CMake builds the extension from the project one folder up (the
core library and the host layer linked into it) and stages the default data set beside it;
setuptools packs both with the Python sources. Needs cmake, a C++20 compiler, ICU's and
pybind11's development files (Debian: cmake g++ libicu-dev pybind11-dev), nothing from the net:

    pip install --no-build-isolation ./python

or from a source distribution (python3 setup.py sdist), which carries what of the project the
build needs.

URDUSPELL_PYTHON_BUILD_DIR names the CMake build folder (default: one under python/build/, which
a later install reuses); CMAKE_BUILD_PARALLEL_LEVEL the number of compile jobs.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.sdist import sdist

HERE = Path(__file__).resolve().parent
# The project the extension is built from: one folder up in the source tree, or carried under
# project/ by a source distribution, which has no folder up.
CARRIED = HERE / "project"
PROJECT = CARRIED if (CARRIED / "CMakeLists.txt").exists() else HERE.parent
# What of the project that build needs (the tools, tests, benchmarks and the rest are left out:
# the build adds a part only where its folder is there).
PROJECT_PARTS = ["CMakeLists.txt", "LICENSE", "cmake", "include", "src", "python/CMakeLists.txt",
                 "python/ext", "python/src"]
# The default data set's source files and notes, never files a run of the library left there.
DATA_SET_FILES = ["*.ini", "*.txt", "README.md", "NOTICE"]


def project_version():
    text = (PROJECT / "CMakeLists.txt").read_text()
    return re.search(r"project\(urduspell VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(os.environ.get("URDUSPELL_PYTHON_BUILD_DIR")
                     or Path(self.build_temp) / "cmake").absolute()
        configure = ["cmake", "-S", str(PROJECT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     f"-DURDUSPELL_PYTHON={sys.executable}", "-DURDUSPELL_BUILD_PYTHON=ON",
                     "-DURDUSPELL_BUILD_TESTS=OFF", "-DURDUSPELL_BUILD_TOOLS=OFF",
                     "-DURDUSPELL_BUILD_BENCH=OFF"]
        if not (build / "CMakeCache.txt").exists() and shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "urduspell_python_package",
                        "-j", jobs], check=True)

        staged = build / "python" / "urduspell"
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(staged / target.name, target)
        shutil.copytree(staged / "data", target.parent / "data", dirs_exist_ok=True)


class ProjectSdist(sdist):
    """A source distribution that builds: the Python sources, and under project/ what the
    extension is built from."""

    def make_release_tree(self, base_dir, files):
        super().make_release_tree(base_dir, files)
        carried = Path(base_dir) / "project"
        ignore = shutil.ignore_patterns("__pycache__", "*.egg-info")
        for part in PROJECT_PARTS:
            source = PROJECT / part
            (carried / part).parent.mkdir(parents=True, exist_ok=True)
            if source.is_dir():
                shutil.copytree(source, carried / part, ignore=ignore)
            else:
                shutil.copy2(source, carried / part)
        data = carried / "data" / "ur"
        data.mkdir(parents=True)
        for pattern in DATA_SET_FILES:
            for source in (PROJECT / "data" / "ur").glob(pattern):
                shutil.copy2(source, data / source.name)


setup(
    version=project_version(),
    ext_modules=[Extension("urduspell._urduspell", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "sdist": ProjectSdist},
)
