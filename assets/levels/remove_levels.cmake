# Clears a staged pack's level files before a fresh import: the importer never
# overwrites, and a pack that lost levels must not keep its old last ones.
file(GLOB old_levels "${PACK_DIR}/level*.lev")
if(old_levels)
  file(REMOVE ${old_levels})
endif()
