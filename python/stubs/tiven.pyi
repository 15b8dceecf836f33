# Type stubs of the module tiven (python/tiven_module.cpp). The results are plain namespaces;
# their shapes are declared here as protocols, the attributes those of the run's result record
# (docs/json.md) in snake case, each value beside its unit.
import os
from typing import Mapping, Optional, Protocol, Sequence, Union, overload

import numpy
import numpy.typing as npt

__version__: str

_Path = Union[str, "os.PathLike[str]"]
_Signal = Union[_Path, Sequence[float], Sequence[Sequence[float]], npt.NDArray[numpy.float64]]
_Array = npt.NDArray[numpy.float64]
_Material = Union[str, Mapping[str, float]]

class JobError(ValueError): ...
class RunError(RuntimeError): ...

class Field(Protocol):
    name: str
    unit: str
    meaning: str
    value: Optional[float]
    unused: Optional[str]

class MasterCurve(Protocol):
    parameter: str
    parameter_unit: str
    values: _Array
    blocks: _Array

class Figures(Protocol):
    damage_per_block: Optional[float]
    damage_per_block_unit: str

class FitParameters(Protocol):
    name: str
    a: float
    b: float
    t_c: float

class Readout(Protocol):
    pf: float
    pf_relation: str
    pf_text: str
    value: Optional[float]
    unit: str
    value_text: str
    quantity: str

class Result(Protocol):
    ok: bool
    program: str
    job: str
    analysis: str
    case: str
    result: str
    caption: str
    infinite: bool
    life: Optional[float]
    life_unit: str
    life_cycles: Optional[float]
    life_blocks: Optional[float]
    life_hours: Optional[float]
    cycles: Optional[float]
    blocks: Optional[float]
    hours: Optional[float]
    cycles_per_block: Optional[float]
    master_curve: Optional[MasterCurve]
    figures: Optional[Figures]
    an_file: None  # a record key of kavro's runs
    processor_seconds: float
    summary: dict[str, object]

class MonteCarloResult(Result, Protocol):
    evaluated: bool
    n: int
    failures: int
    run_outs: int
    lives: _Array
    lives_cycles: _Array
    sample_unit: str
    reference: Optional[float]
    reference_unit: str
    reference_blocks: Optional[float]
    mean: Optional[float]
    mean_unit: str
    standard_deviation: Optional[float]
    standard_deviation_unit: str
    fit: Optional[str]
    fit_parameters: Optional[FitParameters]
    readouts: list[Readout]

class NotchState(Protocol):
    kt: float
    method: str
    stress: float
    strain: float

class NotchSequence(Protocol):
    kt: float
    method: str
    nominal: _Array
    stress: _Array
    strain: _Array

class NotchCycle(Protocol):
    kt: float
    method: str
    nominal: float
    stress: float
    strain: float
    stress_amplitude: float
    strain_amplitude: float
    mean_stress: float

class Job:
    @staticmethod
    def open(path: _Path) -> Job: ...
    def fields(self) -> list[Field]: ...
    def get(self, name: str) -> Optional[float]: ...
    def set(self, name: str, value: float) -> None: ...
    def run(self, threads: Optional[int] = ..., history: Optional[_Signal] = ...,
            history_column: Optional[int] = ..., history_gate: Optional[float] = ...,
            history_scale: Optional[float] = ..., out: Optional[_Path] = ...) -> Result: ...
    def run_monte_carlo(self, samples: Optional[int] = ..., seed: Optional[int] = ...,
                        threads: Optional[int] = ..., out: Optional[_Path] = ...) -> MonteCarloResult: ...
    @overload
    def notch(self, stress: float, *, kt: Optional[float] = ...,
              material: Optional[_Material] = ..., method: Optional[str] = ...) -> NotchState: ...
    @overload
    def notch(self, stress: Union[Sequence[float], _Array], *, kt: Optional[float] = ...,
              material: Optional[_Material] = ..., method: Optional[str] = ...) -> NotchSequence: ...
    @overload
    def notch(self, stress: None = ..., *, amplitude: float, mean: float = ...,
              kt: Optional[float] = ..., material: Optional[_Material] = ...,
              method: Optional[str] = ...) -> NotchCycle: ...
    @property
    def monte_carlo(self) -> bool: ...
    @property
    def path(self) -> str: ...

@overload
def notch(kt: float, stress: float, *, material: _Material, method: str = ...,
          plane: str = ...) -> NotchState: ...
@overload
def notch(kt: float, stress: Union[Sequence[float], _Array], *, material: _Material,
          method: str = ..., plane: str = ...) -> NotchSequence: ...
@overload
def notch(kt: float, stress: None = ..., *, amplitude: float, mean: float = ...,
          material: _Material, method: str = ..., plane: str = ...) -> NotchCycle: ...
