"""The example study of examples/ runs as it stands."""
import subprocess
import sys

from conftest import EXAMPLES


def test_python_study_runs_and_prints_its_lives():
    done = subprocess.run([sys.executable, str(EXAMPLES / "python_study.py")],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert "n = 100, failures = " in done.stdout
    assert "lives [blk]: min " in done.stdout
    assert "neuber: S = 250 MPa -> sigma " in done.stdout and "esed  : S = 250" in done.stdout
