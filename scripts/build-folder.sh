# Sourced by the scripts that configure a preset. A build folder another generator made (the presets used
# Make before Ninja) cannot be configured again, so it is made afresh.
forget_other_generator() {
  local cache=build/$1/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then rm -rf "build/$1"; fi
}
