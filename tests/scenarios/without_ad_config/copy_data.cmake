# The game's data folder without its ad configuration: cmake -DFROM=data -DTO=DIR -P copy_data.cmake
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}" PATTERN "Ad Sequence.json" EXCLUDE)
