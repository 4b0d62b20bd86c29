// The one commit of every reference-data editor: the list of the dialog is
// written back over the table without a transaction. Each stored row whose
// id is in the list is updated from its entry (the gateway writes only a
// changed row), each stored row without an entry is deleted, and the entries
// left over are inserted with their own ids, in list order. A failing write
// is shown by the gateway and the commit goes on with the next row.
#pragma once

#include "data/gateway/CDb.h"

#include <vector>

namespace korvalin {

// The ids of the table's rows in the order of an unsorted dynaset.
template <typename Table, typename IdOf>
std::vector<int> StoredIds(CDb* db, IdOf idOf)
{
    std::vector<int> ids;
    Table table(&db->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        ids.push_back(int(idOf(table)));
    table.Close();
    return ids;
}

template <typename List, typename IdOf, typename Update, typename Delete, typename Add>
void CommitReferenceList(const std::vector<int>& storedIds, const List& list, IdOf idOf, Update update,
                         Delete remove, Add add)
{
    std::vector<bool> matched(list.size(), false);
    for (int stored : storedIds) {
        bool found = false;
        for (size_t i = 0; i < list.size() && !found; ++i) {
            if (!matched[i] && int(idOf(list[i])) == stored) {
                matched[i] = true;
                found = true;
                update(list[i]);
            }
        }
        if (!found)
            remove(stored);
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (!matched[i])
            add(list[i]);
}

// The smallest id from 0 up that no entry of the list has.
template <typename List, typename IdOf>
int LowestFreeId(const List& list, IdOf idOf)
{
    for (int candidate = 0;; ++candidate) {
        bool taken = false;
        for (const auto& entry : list)
            taken = taken || int(idOf(entry)) == candidate;
        if (!taken)
            return candidate;
    }
}

} // namespace korvalin
