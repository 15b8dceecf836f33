"""A short study with the Python modules kavro and tiven, cell by cell as in a notebook.

Run it with the modules on the path, from the build (after `cmake --build build`):
    PYTHONPATH=build/python python3 examples/python_study.py
or after `cmake --install` with the installed folder on PYTHONPATH (<libdir>/python3/dist-packages
under the prefix)."""
import pathlib

import numpy as np

import kavro
import tiven

here = pathlib.Path(__file__).resolve().parent

# %% The README's example: the surface crack of a 10 mm plate as a Monte Carlo simulation.
job = kavro.Job.open(here / "plate_surface_crack_mcs.prs")
mc = job.run_monte_carlo(samples=100, seed=1)
print(mc.caption)
print(f"n = {mc.n}, failures = {mc.failures}, run-outs = {mc.run_outs}, fit: {mc.fit}")
lives = mc.lives  # blocks, in the results file's order
print(f"lives [blk]: min {lives.min():.4g}, median {np.median(lives):.4g}, max {lives.max():.4g}")

# %% The same plate, deterministic (its threshold keeps this crack from growing).
det = kavro.Job.open(here / "plate_surface_crack.prs").run()
print(det.caption, "| cycles:", det.cycles)

# %% The engine's tools on their own.
print("K at A and B [MPa sqrt(m)] of a 2 x 8 mm crack in 10 mm under 100 MPa:",
      kavro.surface_crack_sif(a=2.0, c=4.0, t=10.0, tension=100.0))
ranges, means = kavro.rainflow([0, 80, 20, 60, -40, 100, 0])
print("rainflow ranges:", ranges, "means:", means)

# %% A notch of Kt 3 in S355 (tiven).
notch = tiven.Job.open(here / "notch_s355.ins").run()
print(notch.caption, "| cycles:", notch.cycles)
