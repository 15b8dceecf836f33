"""Job.run(history=...) of both modules: a measured signal given as an array, as a file, or as a
logger's multi-column export with its column chosen runs to the life that the batch command's
--history gives for the plain file of the same values."""
import numpy as np
import pytest

import kavro
import tiven
from conftest import copy_examples, run_batch


def signal_values():
    """A seeded signal of 400 values in quarters (exact in single precision), starting at its
    largest value as tiven asks of a history."""
    rng = np.random.default_rng(20261218)
    values = np.round(rng.uniform(-80.0, 240.0, 400) * 4.0) / 4.0
    values[0] = 260.25
    return values


def write_files(folder, values):
    """The plain file (a value a line) and a logger's export of the same values: a comment
    header, timestamps, a strain channel, the stress in the third column, decimal commas."""
    plain = folder / "plain.txt"
    plain.write_text("".join(f"{float(v)!r}\n" for v in values))
    logger = folder / "logger.csv"
    lines = ["# Logger 7, channel export", "Time;Strain [-];Stress [MPa]"]
    for i, v in enumerate(values):
        time = f"2024-05-01T12:00:{i // 100:02d}.{i % 100 * 10:03d}"
        lines.append(f"{time};{float(v) / 200000.0!r};{float(v)!r}".replace(".", ","))
    logger.write_text("\n".join(lines) + "\n")
    return plain, logger


@pytest.mark.parametrize("module, batch, job", [
    (kavro, "KAVRO_BATCH", "history_rainflow.prs"),
    (tiven, "TIVEN_BATCH", "notch_history.ins"),
])
def test_a_signal_as_array_file_or_logger_export_runs_as_the_batch_command(
        tmp_path, module, batch, job):
    path = copy_examples(tmp_path) / job
    values = signal_values()
    plain, logger = write_files(tmp_path, values)
    by_batch = run_batch(batch, path, tmp_path / "out", "--history", str(plain))
    assert by_batch["exitStatus"] == 0, by_batch
    opened = module.Job.open(path)
    runs = {
        "array": opened.run(history=values),
        "list": opened.run(history=list(values)),
        "file": opened.run(history=plain),
        "file name": opened.run(history=str(plain)),
        "logger export": opened.run(history=logger, history_column=3),
        "rows": opened.run(history=np.column_stack([np.arange(values.size), values, values * 0]),
                           history_column=2),
    }
    for name, result in runs.items():
        assert (result.cycles, result.blocks) == (by_batch["lifeCycles"], by_batch["lifeBlocks"]), \
            name
    # Without --history the job's own record: another life.
    assert opened.run().blocks != by_batch["lifeBlocks"]
    # The gate and the scale as the batch command takes them.
    gated = run_batch(batch, path, tmp_path / "gated", "--history", str(plain),
                      "--history-gate", "150", "--history-scale", "0.5")
    assert gated["exitStatus"] == 0, gated
    result = opened.run(history=values, history_gate=150, history_scale=0.5)
    assert (result.cycles, result.blocks) == (gated["lifeCycles"], gated["lifeBlocks"])


@pytest.mark.parametrize("module, job", [(kavro, "history_rainflow.prs"),
                                         (tiven, "notch_history.ins")])
def test_a_signal_that_cannot_be_taken_is_refused_naming_its_line(tmp_path, module, job):
    opened = module.Job.open(copy_examples(tmp_path) / job)
    _, logger = write_files(tmp_path, signal_values())
    with pytest.raises(module.JobError, match=r"Line 3: 3 columns: choose the column of the "
                                              r"values \(--history-column N"):
        opened.run(history=logger)
    with pytest.raises(module.JobError, match=r"Line 3: no column 4 \(the line has 3\)"):
        opened.run(history=logger, history_column=4)
    with pytest.raises(module.JobError, match=r'Line 3: "nan" is not a finite number'):
        opened.run(history=np.array([260.0, -10.0, np.nan, 100.0]))
    with pytest.raises(module.JobError, match="go with --history"):
        opened.run(history_column=3)
    with pytest.raises(module.JobError, match="--history-column takes a whole number"):
        opened.run(history=logger, history_column=0)
    with pytest.raises(ValueError, match="one dimension"):
        opened.run(history=np.zeros((2, 2, 2)))
    with pytest.raises(TypeError, match="a file path or an array"):
        opened.run(history={"a": 1})
