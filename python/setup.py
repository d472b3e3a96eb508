"""Builds the urduspell package. CMake builds the extension from the project one folder up (the
core library and the host layer linked into it) and stages the default data set beside it;
setuptools packs both with the Python sources. Needs cmake, a C++20 compiler, ICU's and
pybind11's development files (Debian: cmake g++ libicu-dev pybind11-dev), nothing from the net:

    pip install --no-build-isolation ./python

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

PROJECT = Path(__file__).resolve().parent.parent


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


setup(
    version=project_version(),
    ext_modules=[Extension("urduspell._urduspell", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
