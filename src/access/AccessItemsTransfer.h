// The access-item list update: the network database's MODULES and USERACCESSITEMS replaced by
// the copies of both lists that the definition file holds.
//
// Invariants:
//  1. All or nothing: the network lists are either fully replaced or left exactly as they were.
//     Every delete, every copied row and the tag counter change are one write transaction of
//     the network workspace; any failure (a file or table missing, a row the network table
//     refuses) rolls it back and reaches the caller.
//  2. Each copied row carries exactly the definition row's fields, values unchanged; a Null
//     stays Null. The definition file is only read.
//  3. Tags handed out after the update never repeat a copied UAITAG: NETTAGS.UAITAG is raised to
//     one above the highest copied tag when it stands at or below it, and left alone otherwise.
//     Nothing else is written (NETSETTINGS and the rights that name items by tag stay).
#pragma once

#include <QString>

namespace netaccess {

// Replaces the lists of the network database at `networkPath` with those of the definition file
// at `definitionPath`, when the administrator rule lets `logonName` in (checked first inside the
// transaction; toolkit::AccessDenied otherwise, with nothing written). Engine failures reach the
// caller after the rollback.
void transferAccessItems(const QString& networkPath, const QString& definitionPath,
                         const QString& logonName);

} // namespace netaccess
