"""Ctrl-C stops a run started from Python: the run ends as the batch command's SIGINT ends it and
KeyboardInterrupt is raised in place of the result."""
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import EXAMPLES

# A Monte Carlo run far longer than the wait below: tiven makes a few thousand samples a
# second, kavro a few hundred.
CHILD = """
import sys
import {module}
job = {module}.Job.open(sys.argv[1])
print("running", flush=True)
result = job.run_monte_carlo(samples={samples}, seed=1, threads=2)
print("result", result.n, flush=True)
"""


@pytest.mark.parametrize("module,job,samples", [
    ("tiven", "notch_s355_mcs.ins", 20_000_000),
    ("kavro", "plate_surface_crack_mcs.prs", 2_000_000),
])
def test_sigint_stops_a_monte_carlo_run_with_keyboard_interrupt(tmp_path, module, job, samples):
    work = tmp_path / "tmp"
    work.mkdir()
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module=module, samples=samples))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / job)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        # The run has begun once its work folder is there (the job's opening removed its own).
        while not any(p.name.startswith("fs-python-") for p in work.iterdir()):
            assert child.poll() is None, "the run ended before it was interrupted"
            time.sleep(0.01)
        child.send_signal(signal.SIGINT)
        # The whole run would take minutes; stopped, it ends after the sample in progress.
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail(module + ": SIGINT did not stop the run")
    finally:
        child.kill()
        child.wait()
    assert "result" not in out, module + ": the interrupted run gave a result"
    assert err.rstrip().endswith("KeyboardInterrupt"), \
        module + ": the run did not raise KeyboardInterrupt:\n" + err
    assert "result = job.run_monte_carlo(" in err, module + ": raised elsewhere than in the run"
    assert child.returncode == -signal.SIGINT
    assert not any(work.iterdir()), module + ": the run's work folder was left behind"


@pytest.mark.parametrize("module,job,samples", [
    ("tiven", "notch_s355_mcs.ins", 20_000_000),
    ("kavro", "plate_surface_crack_mcs.prs", 2_000_000),
])
@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGHUP])
def test_a_termination_signal_ends_the_process_by_that_signal_without_its_work_folder(
        tmp_path, module, job, samples, sig):
    work = tmp_path / "tmp"
    work.mkdir()
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module=module, samples=samples))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / job)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        while not any(p.name.startswith("fs-python-") for p in work.iterdir()):
            assert child.poll() is None, "the run ended before the signal"
            time.sleep(0.01)
        child.send_signal(sig)
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail(module + ": the signal did not stop the run")
    finally:
        child.kill()
        child.wait()
    assert "result" not in out, module + ": the stopped run gave a result"
    assert child.returncode == -sig, err
    assert not any(work.iterdir()), module + ": the run's work folder was left behind"


def test_the_work_folder_of_a_killed_process_goes_with_the_next_run(tmp_path):
    work = tmp_path / "tmp"
    work.mkdir()
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module="tiven", samples=20_000_000))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / "notch_s355_mcs.ins")],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        while not any(p.name.startswith("fs-python-") for p in work.iterdir()):
            assert child.poll() is None, "the run ended before it was killed"
            time.sleep(0.01)
    finally:
        child.kill()  # SIGKILL: no handler sees it, the folder stays
        child.communicate()
    left = [p.name for p in work.iterdir()]
    assert left and all(name.startswith("fs-python-%d-" % child.pid) for name in left), left
    # A folder of a process that still runs is not touched: this test's own process.
    mine = work / ("fs-python-%d-kept" % os.getpid())
    mine.mkdir()
    done = subprocess.run(
        [sys.executable, "-c",
         "import sys, tiven; tiven.Job.open(sys.argv[1]).run(); print('ran')",
         str(EXAMPLES / "notch_s355.ins")],
        capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0 and "ran" in done.stdout, done.stderr
    assert [p.name for p in work.iterdir()] == [mine.name]
