#pragma once

struct FormDesign;

// The adder window's design: its settings and controls.
const FormDesign &form1Design();
