# Prints, for each WAV file in the folder, its name, median pitch in Hz, and the pitch
# of its lowest and highest tenth, or "--undefined--" where nothing is voiced.
form Median pitch
    sentence folder
endform
files = Create Strings as file list: "files", folder$ + "/*.wav"
count = Get number of strings
for file to count
    selectObject: files
    name$ = Get string: file
    sound = Read from file: folder$ + "/" + name$
    pitch = To Pitch: 0, 75, 700
    median = Get quantile: 0, 0, 0.5, "Hertz"
    low = Get quantile: 0, 0, 0.1, "Hertz"
    high = Get quantile: 0, 0, 0.9, "Hertz"
    appendInfoLine: name$, " ", median, " ", low, " ", high
    removeObject: sound, pitch
endfor
