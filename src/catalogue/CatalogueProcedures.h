#pragma once

#include <QStringList>

// Our bodies of the catalogue database's stored procedures and functions, for the embedded SQLite
// catalogue. A server has its own; there the program's text goes to the server unchanged.
//
// Each procedure is one parameterised query over the catalogue tables: its arguments (decimal
// numbers, an empty one read as 0) are bound, never written into the SQL text, and it answers
// with the columns, rows and order its callers read. Procedures: spGetItemGroupDesc,
// sp_get_lighting, sp_get_sidepanels, sp_get_door_dim (the second argument, fixed widths only, is
// optional), sp_get_fixed_width_door, sp_get_filling_types, sp_get_profile_types,
// sp_get_divider_types, sp_get_door_types, sp_get_light_color, sp_get_light_preferred_color,
// sp_get_sidepanel_art, sp_get_light_art, sp_get_light_transformer_art, sp_get_rail_art,
// sp_get_posstop_art. A call with too few or too many arguments fails (the connection shows its
// error box) and runs nothing.
//
// Functions, callable as dbo.pcvalid(guid, concept) and dbo.get_translation(language, guid,
// fallback): the number of pc_rows rows that put the GUID in the concept (0: not in it), and the
// GUID's text in the language, else the fallback (also for a NULL GUID).
namespace CatalogueProcedures {

// Registers every procedure and function with CDBCon. Call once at start-up, before the first
// query; calling it again changes nothing.
void install();

// The names of the registered procedures.
QStringList procedureNames();

} // namespace CatalogueProcedures
