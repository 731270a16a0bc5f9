// The shared library's own translation unit: everything it exports comes from
// the static core (engine/exports.cpp), linked whole.
