c     a comment: the marker names line 2
      program marked
      end
