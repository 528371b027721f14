// Planted for the naming check, never built: each name here breaks the convention once.
int counter = 0;                      // global state without g_
constexpr int MaxRows = 3;            // a constant without k
int count_rows(int RowCount) {        // a function in snake_case, a parameter in PascalCase
  return RowCount + MaxRows + counter;
}
