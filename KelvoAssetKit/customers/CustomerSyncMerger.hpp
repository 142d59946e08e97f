// Field-by-field reconciliation of a customer edited on two sides: own edits become changes, changes are
// applied with a time check per field, and two sides merge with the later field time winning.
#pragma once

#include "KelvoAssetKit/customers/CustomerField.hpp"
#include "KelvoAssetKit/customers/CustomerSyncFile.hpp"

#include <cstddef>
#include <vector>

namespace kelvo::assets {

enum class CustomerDeletion { deleted, blockedInUse };

// One side of a customer: its record and the sync state kept with it.
struct CustomerSyncSide {
    CustomerRecord record;
    CustomerSyncState state;

    bool operator==(const CustomerSyncSide&) const = default;
};

namespace CustomerSyncMerger {

// One change per field whose text differs (text rule), in field order; `id` is not compared.
std::vector<CustomerFieldChange> aenderungen(const CustomerRecord& von, const CustomerRecord& zu,
                                             CustomerSyncTime um, const std::string& durch);

// Applies own changes: a change loses when its field's recorded time is later than `um` (and is logged as
// proposed → kept), else it is written and stamped with `um`; unknown sync keys are skipped. The revision
// grows by one for a non-empty list; the history keeps its newest `verlaufLimit` entries. Throws
// CustomerSyncError for an unreadable discount text or a non-finite time; the inputs stay as they were.
CustomerSyncSide anwenden(const std::vector<CustomerFieldChange>& eigeneAenderungen,
                          const CustomerRecord& auf, const CustomerSyncState& stand, CustomerSyncTime um,
                          const std::string& durch, std::size_t verlaufLimit);

// Merges the other side into the local one: histories are united (local entries first), and each field whose
// texts differ takes the other value when the other time is later (a missing time is the distant past),
// logged with the other side's author. The revision is the larger one, plus one when a field was taken.
// Throws CustomerSyncError as anwenden.
CustomerSyncSide zusammenfuehren(const CustomerSyncSide& lokal, const CustomerSyncSide& mit,
                                 CustomerSyncTime um, const std::string& durch, std::size_t verlaufLimit);

// Only whether a business document refers to the customer decides.
CustomerDeletion loeschErgebnis(bool belegbezugVorhanden);

} // namespace CustomerSyncMerger

} // namespace kelvo::assets
