"""Builds the Python modules kavro and tiven with the project's CMake and hands them to pip.

The modules are the batch commands' libraries behind pybind11 (python/); setuptools only
drives CMake: it configures a Release build (no tests) once, builds the two module targets and
copies the two shared objects where pip collects them. The version is the project's, read
from CMakeLists.txt, so the package and the modules' __version__ agree.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).parent.resolve()


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", text)
    if not match:
        raise RuntimeError("CMakeLists.txt names no project version")
    return match.group(1)


class CMakeModule(Extension):
    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("FS_CMAKE_BUILD_DIR") or SOURCE / "build-python")
        if not (build / "CMakeCache.txt").exists():
            subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG",
                            "-DBUILD_TESTING=OFF", f"-DPython3_EXECUTABLE={sys.executable}"],
                           check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", ext.target,
                        "--parallel", str(os.cpu_count() or 1)], check=True)
        built = build / "python" / self.get_ext_filename(ext.name)
        if not built.exists():
            raise RuntimeError(f"CMake built no {built.name} in {built.parent} (a Python of "
                               "another version configured that build folder?)")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        # Always copied: setuptools' copy_file skips a target newer than its source, which kept
        # the module of another build folder (one built earlier, a sanitizer build) installed.
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    packages=[],
    py_modules=[],
    ext_modules=[CMakeModule("kavro", "kavro_python"), CMakeModule("tiven", "tiven_python")],
    cmdclass={"build_ext": CMakeBuild},
    # setuptools' own work folder must not be build/, the CMake build of scripts/build.sh.
    options={"build": {"build_base": "build-python/setuptools"}},
    zip_safe=False,
)
