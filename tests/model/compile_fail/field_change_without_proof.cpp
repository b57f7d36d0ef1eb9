// Must not build: a change of a field's settings written without the proof.
#include "model/field.h"

void Change(FieldOne_kk& field) { field.Set_FieldName("Open Pairs"); }
