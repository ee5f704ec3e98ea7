#pragma once

struct FormDesign;

// The quiz window's design: its settings, controls and menu.
const FormDesign &form1Design();
