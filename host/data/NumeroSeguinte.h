#pragma once
// A new row numbered by the highest stored number of its group + 1 meets,
// while another desk's row of the group is written and not yet committed,
// that row's key: the number the read gave is held, unseen. The save then
// takes the next number and writes again.

#include <functional>

namespace host::data {

class Dataset;
class Field;

// The onPostError of a row so numbered: a new row whose number another
// desk's row holds (saved, or written and not yet committed, so unseen by
// the read) is written again under the next number (`proxima`: the read
// again), up to 50 past the stored ones; a zero-filled text code keeps its
// width. Rows the row's own rules wrote
// under its number before it (`levarFilhos(antigo, novo)`) are moved to the
// new one first; when they cannot be, the failure stands.
void numerarDeNovo(Dataset& linha, Field& numero, const std::function<int()>& proxima,
                   const std::function<void(int antigo, int novo)>& levarFilhos = {});
// Makes numerarDeNovo on `coluna` the onPostError of `linha`; the handler it
// had runs when no retry is asked.
void numerarDeNovoAoColidir(Dataset& linha, const char* coluna, std::function<int()> proxima);

}  // namespace host::data
